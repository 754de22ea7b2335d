# Embeds a program's form description, Form1.form of the current folder, and the
# program icon MAINICON into target, uncompressed: unpacking them would cost every
# start of the program more than the few kilobytes it saves.
function(embed_form_and_icon target)
    set(icon ${PROJECT_SOURCE_DIR}/icon/MAINICON.ico)
    set_source_files_properties(${icon} PROPERTIES QT_RESOURCE_ALIAS MAINICON)
    qt_add_resources(${target} ${target}_resources PREFIX / FILES Form1.form ${icon}
                     OPTIONS --no-compress)
endfunction()
