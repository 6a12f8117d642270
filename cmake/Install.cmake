# cmake --install <build> --prefix P: the game in P/bin, its assets in P/share/nockout/assets
# (where the installed binary looks for them, relative to itself), a desktop entry and the icon.
# The folders are fixed, not GNUInstallDirs', because the game finds its assets by this layout.
install(TARGETS nockout RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/nockout/assets
        PATTERN desktop EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/nockout.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/nockout.png
        DESTINATION share/icons/hicolor/256x256/apps)
# The entry names the binary by its full path, which is known only once the prefix is.
install(CODE "
  set(NOCKOUT_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/nockout\")
  configure_file(\"${CMAKE_SOURCE_DIR}/assets/desktop/nockout.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/install/nockout.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE
       FILES \"${CMAKE_BINARY_DIR}/install/nockout.desktop\")
")
