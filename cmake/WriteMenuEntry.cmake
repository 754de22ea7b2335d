# Writes a program's menu entry from cmake/program.desktop.in at build time, with
# the Caption of the program's form, as form_tool reads it, for the entry's name:
#
#     cmake -DFORM_TOOL=... -DFORM=... -DTEMPLATE=... -DENTRY=...
#           -DPROGRAM_NAME=... -DPROGRAM_WM_CLASS=... -DDELIVERY_NAME=...
#           -P WriteMenuEntry.cmake
#
# A form that does not read, or has no Caption, fails the build with form_tool's
# message.
execute_process(COMMAND ${FORM_TOOL} caption ${FORM}
                OUTPUT_VARIABLE PROGRAM_CAPTION
                COMMAND_ERROR_IS_FATAL ANY)
# The tool ends the caption with a line end; the caption's own blanks stay.
string(REGEX REPLACE "\n$" "" PROGRAM_CAPTION "${PROGRAM_CAPTION}")
configure_file(${TEMPLATE} ${ENTRY} @ONLY)
