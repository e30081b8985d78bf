# An install is laid out as the build folder is, and the program finds its package beside bin/ from any prefix.
# The desktop entry names the program by its full path, so that it starts from a prefix that is not on PATH.
# The program looks for its package at ../share/nockpoint, whatever the data folder is called elsewhere.
install(TARGETS nockpoint RUNTIME DESTINATION bin)
install(DIRECTORY ${NOCKPOINT_PACKAGE} DESTINATION share)
# The prefix is known only when installing (`cmake --install build --prefix DIR`), so the entry is written then.
install(CODE "
    set(program \"\${CMAKE_INSTALL_PREFIX}/bin/nockpoint\")
    file(READ \"${CMAKE_CURRENT_LIST_DIR}/install/nockpoint.desktop.in\" entry)
    string(REPLACE \"@NOCKPOINT_INSTALLED_PROGRAM@\" \"\${program}\" entry \"\${entry}\")
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications\")
    message(STATUS \"Installing: \${folder}/nockpoint.desktop\")
    file(WRITE \"\${folder}/nockpoint.desktop\" \"\${entry}\")
")
foreach(size 16 32 48 256)
    install(FILES ${PROJECT_SOURCE_DIR}/content/Resources/UI/Icon/nockpoint_${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME nockpoint.png)
endforeach()
