# Writes the installer's line for a program's Start-menu entry at build time,
# named with the Caption of the program's form as form_tool reads it:
#
#     cmake -DFORM_TOOL=... -DFORM=... -DENTRY=... -DPROGRAM_NAME=... -P WriteStartMenuEntry.cmake
execute_process(COMMAND ${FORM_TOOL} caption ${FORM}
                OUTPUT_VARIABLE caption
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" caption "${caption}")
# Characters that a file name on Windows cannot hold, and NSIS's own quote and
# variable sign, would break the line: a caption with one fails the build.
if(caption MATCHES "[\\\\/:*?\"<>|$`]")
    message(FATAL_ERROR "${FORM}: the Caption \"${caption}\" cannot name a Start-menu entry")
endif()
file(WRITE ${ENTRY}
     "CreateShortCut \"$SMPROGRAMS\\KIVOcode\\${caption}.lnk\" \"$INSTDIR\\${PROGRAM_NAME}.exe\"\n")
