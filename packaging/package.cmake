# Desktop integration (menu entry, icon, AppStream metadata) and the Debian
# package built from it by CPack. Included from the top-level CMakeLists.txt
# when the window program is built; the manual pages and the documentation
# (packaging/docs.cmake) are installed with or without the window.

set(LUMIERE_APP_ID fr.lumiere_optique.Lumiere)
set(LUMIERE_SCREENSHOT_URL "" CACHE STRING
    "Web folder where the AppStream screenshots are published (empty: the metadata lists none)")

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${LUMIERE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/lumiere-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME lumiere.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/lumiere.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# lintian's spelling check knows English only: the French words it takes for
# misspellings, in the description and the manual pages.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME lumiere)

# AppStream wants screenshots as web addresses: they are listed only when the
# project says where it publishes the ones package.sh makes.
set(LUMIERE_SCREENSHOTS "")
if(LUMIERE_SCREENSHOT_URL)
  set(captions_converging-lens "The converging lens: a real, inverted image|La lentille convergente : une image réelle et renversée")
  set(captions_main-menu "The main menu and its four chapters|Le menu principal et ses quatre chapitres")
  set(type default)
  string(APPEND LUMIERE_SCREENSHOTS "  <screenshots>\n")
  foreach(shot converging-lens main-menu)
    string(REPLACE "|" ";" captions "${captions_${shot}}")
    list(GET captions 0 english)
    list(GET captions 1 french)
    string(APPEND LUMIERE_SCREENSHOTS
      "    <screenshot type=\"${type}\">\n"
      "      <caption>${english}</caption>\n"
      "      <caption xml:lang=\"fr\">${french}</caption>\n"
      "      <image type=\"source\" width=\"640\" height=\"480\">${LUMIERE_SCREENSHOT_URL}/${shot}.png</image>\n"
      "    </screenshot>\n")
    set(type extra)
  endforeach()
  string(APPEND LUMIERE_SCREENSHOTS "  </screenshots>\n")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumiere.metainfo.xml.in ${PROJECT_BINARY_DIR}/${LUMIERE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${LUMIERE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: cpack -G DEB in a build configured for /usr (package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumiere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The lumiere developers <developers@lumiere.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive course on light and geometrical optics, in French")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Lumière teaches light and geometrical optics, in French, to one learner at
a PC. It draws its own diagrams on a 640 x 480 sixteen-colour display: the
learner moves objects with the arrow keys or the mouse and the rays, images
and labels are redrawn at once. Four chapters: light and waves, mirrors and
lenses, an exercise in which the learner constructs an image ray by ray, and
optical instruments (prism, eye, microscope, zoom, Galilean telescope).]=])
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Data compressed with xz, as Debian's own packages are.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The package is written into the build folder; package.sh copies it to dist/.
include(CPack)
