# Writes a program's menu entry from cmake/program.desktop.in at build time, with
# the Caption of the program's form, as form_tool reads it, for the entry's name,
# and the lines of PROGRAM/package/menu.entry (what the entry says of the program,
# and the words a menu search finds it by):
#
#     cmake -DFORM_TOOL=... -DFORM=... -DTEMPLATE=... -DDETAILS=... -DENTRY=...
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
file(READ ${DETAILS} PROGRAM_DETAILS)
string(REGEX REPLACE "\n$" "" PROGRAM_DETAILS "${PROGRAM_DETAILS}")
configure_file(${TEMPLATE} ${ENTRY} @ONLY)
