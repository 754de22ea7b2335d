# Compiles each snippet of snippets/ for its syntax alone, with the platform's
# include folders, and checks the outcome it is listed with: one that must
# compile, or the error it must fail with, on a line of its own, so that a
# snippet broken in some other way (a missing header) does not pass.
#
#     cmake -DCOMPILER=c++ -DINCLUDES=a|b -DDEFINITIONS=X|Y -DSNIPPETS=folder -P CompileSnippets.cmake

string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" definitions "${DEFINITIONS}")
set(flags -std=c++20 -fPIC -fsyntax-only)
foreach(folder IN LISTS includes)
    list(APPEND flags "-I${folder}")
endforeach()
foreach(definition IN LISTS definitions)
    list(APPEND flags "-D${definition}")
endforeach()

# Each snippet with what it must do: "compiles", or the text of its error.
set(snippets SetTextOnTheControl SetTextOnTheWidget ControlAsWidget)
set(expected_SetTextOnTheControl "compiles")
set(expected_SetTextOnTheWidget "no member named.*setText")
set(expected_ControlAsWidget "TButton.*QWidget|QWidget.*TButton")

foreach(name IN LISTS snippets)
    execute_process(COMMAND "${COMPILER}" ${flags} "${SNIPPETS}/${name}.cpp"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected_${name} STREQUAL "compiles")
        if(result EQUAL 0)
            message(STATUS "${name}: compiles, as it should")
        else()
            message(SEND_ERROR "${name}: should compile but does not:\n${output}")
        endif()
    elseif(result EQUAL 0)
        message(SEND_ERROR "${name}: compiles, but must not")
    elseif(NOT output MATCHES "${name}\\.cpp:[0-9]+:[0-9]+: error: [^\n]*(${expected_${name}})")
        message(SEND_ERROR "${name}: fails, but not with an error about ${expected_${name}}:\n${output}")
    else()
        string(REGEX MATCH "error: [^\n]*" error "${output}")
        message(STATUS "${name}: refused, as it should be (${error})")
    endif()
endforeach()
