# Installing the game: `cmake --install BUILD --prefix P` puts the program in P/bin, its window
# module in P/lib/curbside (CURBSIDE_MODULE_INSTALL_DIR), the game data in P/share/curbside
# (where the installed program looks when no assets/ stands beside it), the desktop entry, the
# icons and the AppStream metadata where desktops find them.
# `cpack -G DEB` (in BUILD) wraps the same files in a .deb.
include(GNUInstallDirs)

install(TARGETS curbside RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS curbside_window LIBRARY DESTINATION ${CURBSIDE_MODULE_INSTALL_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/curbside)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/curbside.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/curbside-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME curbside.png)
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/curbside.metainfo.xml ${CMAKE_BINARY_DIR}/curbside.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/curbside.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME game.curbside.Curbside.metainfo.xml)

set(CPACK_PACKAGE_NAME curbside)
set(CPACK_PACKAGE_VENDOR "Curbside developers")
set(CPACK_PACKAGE_CONTACT "Curbside developers <dev@curbside.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D parking-lot puzzle game")
set(CPACK_PACKAGE_INSTALL_DIRECTORY curbside)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps; GL and EGL are opened at run time
# by libepoxy, and the labels use the DejaVu font, so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1, libgl1-mesa-dri")
include(CPack)

# Installs into a fresh prefix, starts the installed game headless, and builds the .deb.
add_test(NAME InstallTest.FreshPrefixPlaysAndPackages
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(InstallTest.FreshPrefixPlaysAndPackages PROPERTIES TIMEOUT 300 ${CURBSIDE_TEST_PROPERTIES})
