# Installing with the usual layout, and the Debian package that `make deb`
# builds from it with CPack.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(QV_APP_ID com.quorvel.Quorvel)
set(dist ${PROJECT_SOURCE_DIR}/dist)

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What the program reads at run time, where ProgramFileFolders() looks.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/levels DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvel
  FILES_MATCHING PATTERN "*.json")
install(FILES ${dist}/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES ${dist}/icons/${size}x${size}/quorvel.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${dist}/icons/quorvel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual page and changelog compressed the way Debian keeps them (no name or
# time in the gzip header, so the package builds the same twice).
set(compressed ${PROJECT_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${compressed})
foreach(pair "quorvel.6|quorvel.6.gz" "changelog.Debian|changelog.gz")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${compressed}/${target}
    COMMAND sh -c "gzip -9nc '${dist}/${source}' > '${compressed}/${target}'"
    DEPENDS ${dist}/${source} VERBATIM)
  list(APPEND compressed_files ${compressed}/${target})
endforeach()
add_custom_target(quorvel_dist ALL DEPENDS ${compressed_files})
install(FILES ${compressed}/quorvel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist}/copyright ${compressed}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Quorvel developers <developers@quorvel.com>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.quorvel.com/)
# The libraries come from the binary; the font is found through fontconfig
# and the picture needs a GL driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# CPack indents the lines after the first itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "3D ball-rolling game
Steer a ball along courses raised above the void, collect the stars,
pass checkpoints and finish by throwing the ball into the basket.
Thirty levels with moving platforms, buttons, lasers, barrels, jump pads,
magnets and fans. Play with the keyboard, a gamepad or the mouse.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
