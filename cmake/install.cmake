# What `cmake --install` puts under the prefix, and the .deb CPack makes of it:
#   bin/switchback, share/switchback/ (the data files the binary finds relative to itself),
#   the desktop entry, the icon in the usual sizes, and the man page.
include(GNUInstallDirs)

install(TARGETS switchback RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/switchback
  PATTERN "README.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/dist/switchback.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/switchback-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME switchback.png)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/dist/switchback.6 ${PROJECT_BINARY_DIR}/dist/switchback.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dist/switchback.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME switchback)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Switchback developers <maintainers@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view trail-bike stunt game")
set(CPACK_PACKAGE_DESCRIPTION "Ride a physically simulated trail bike with a jointed rider through 25 obstacle courses in four modes, flip for coins, buy bikes in the garage and spin a prize wheel. English and Arabic.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The dependencies are read off the libraries the binary links (dpkg-shlibdeps), plus the font
# the game falls back to and the GL drivers it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri | libgl1")
set(CPACK_STRIP_FILES ON)
include(CPack)
