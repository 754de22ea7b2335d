# Writes the AppStream metadata of one program, what a software centre shows of
# it, from cmake/program.metainfo.xml.in:
#
#     cmake -DSOURCE=TREE -DPROGRAM=NAME -DENTRY=MENU-ENTRY -DOUTPUT=FILE
#           [-DWEB_ADDRESS=URL] -P WriteMetainfo.cmake
#
# Its names, summaries, search words and categories are the lines Name, Comment,
# Keywords and Categories of the menu entry ENTRY (and their [el]); its line and
# its screenshot are in TREE/NAME/package/metainfo.xml. The screenshot,
# TREE/cmake/screenshots/NAME.png, is named at WEB_ADDRESS/screenshots/NAME.png
# with its size read from the file; without a web address the metadata names no
# address at all, neither a home page nor a screenshot (AppStream takes pictures
# only from the web).
set(fragment ${SOURCE}/${PROGRAM}/package/metainfo.xml)
if(NOT EXISTS ${fragment})
    message(FATAL_ERROR "${PROGRAM} has no line for the software centre: write ${fragment} "
                        "(docs/adding-a-program.md)")
endif()

# The menu entry's lines KEY=VALUE, as ENTRY_KEY (ENTRY_KEY_el for KEY[el]).
file(STRINGS ${ENTRY} lines ENCODING UTF-8)
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z]+)(\\[el\\])?=(.*)$")
        if(CMAKE_MATCH_2)
            set(ENTRY_${CMAKE_MATCH_1}_el "${CMAKE_MATCH_3}")
        else()
            set(ENTRY_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
        endif()
    endif()
endforeach()
foreach(key Name Name_el Comment Comment_el Keywords Keywords_el Categories)
    if(NOT DEFINED ENTRY_${key})
        message(FATAL_ERROR "${ENTRY} has no ${key}")
    endif()
endforeach()
get_filename_component(ENTRY_ID ${ENTRY} NAME)
string(REGEX REPLACE "\\.desktop$" "" METAINFO_ID "${ENTRY_ID}")
string(REPLACE "-" "." METAINFO_ID "example.${METAINFO_ID}")

# A list of the entry's "a;b;" as lines of <ELEMENT>a</ELEMENT>, in result.
function(xml_lines text element lang result)
    string(REGEX REPLACE ";$" "" text "${text}")
    set(lines)
    foreach(item IN LISTS text)
        list(APPEND lines "    <${element}${lang}>${item}</${element}>")
    endforeach()
    list(JOIN lines "\n" lines)
    set(${result} "${lines}" PARENT_SCOPE)
endfunction()
xml_lines("${ENTRY_Categories}" category "" PROGRAM_CATEGORIES)
xml_lines("${ENTRY_Keywords}" keyword "" english)
xml_lines("${ENTRY_Keywords_el}" keyword " xml:lang=\"el\"" greek)
set(PROGRAM_KEYWORDS "${english}\n${greek}")

# A PNG file's width and height: the big-endian numbers at bytes 16 and 20.
# A program without its picture yet gets sizes 0, and the test of the pictures
# (screenshots_have_the_windows_sizes) fails, naming it.
set(picture ${SOURCE}/cmake/screenshots/${PROGRAM}.png)
set(WIDTH 0)
set(HEIGHT 0)
if(EXISTS ${picture})
    file(READ ${picture} width HEX OFFSET 16 LIMIT 4)
    file(READ ${picture} height HEX OFFSET 20 LIMIT 4)
    math(EXPR WIDTH "0x${width}")
    math(EXPR HEIGHT "0x${height}")
endif()
set(DELIVERY_WEB_ADDRESS "${WEB_ADDRESS}")
file(READ ${fragment} text)
string(CONFIGURE "${text}" text @ONLY)
string(REGEX MATCH "<li>([^\n]*)</li>" item "${text}")
set(PROGRAM_ITEM "${CMAKE_MATCH_1}")
string(REGEX MATCH "<screenshot>.*</screenshot>" screenshot "${text}")
if(NOT item OR NOT screenshot)
    message(FATAL_ERROR "${fragment} holds no <li> line or no <screenshot>")
endif()
set(PROGRAM_SCREENSHOTS "")
set(PROGRAM_URL "")
if(WEB_ADDRESS)
    string(REPLACE "<screenshot>" "<screenshot type=\"default\">" screenshot "${screenshot}")
    string(REPLACE "\n" "\n    " screenshot "${screenshot}")
    set(PROGRAM_SCREENSHOTS "  <screenshots>\n    ${screenshot}\n  </screenshots>")
    set(PROGRAM_URL "  <url type=\"homepage\">${WEB_ADDRESS}/</url>")
endif()
configure_file(${SOURCE}/cmake/program.metainfo.xml.in ${OUTPUT} @ONLY)
# No empty lines where there is no screenshot or no address.
file(READ ${OUTPUT} written)
string(REGEX REPLACE "\n\n+" "\n" written "${written}")
file(WRITE ${OUTPUT} "${written}")
