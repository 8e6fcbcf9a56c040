# The manual pages, the changelog, the copyright and the example scripts,
# installed by every build of the program, with or without the window. The
# manual pages and the changelog are compressed as Debian wants them (-n: no
# time stamp, so the same sources give the same package).
set(compressed "")
foreach(pair "man/lumiere.1|man-en/lumiere.1.gz" "man/fr/lumiere.1|man-fr/lumiere.1.gz" "changelog|doc/changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  get_filename_component(folder ${PROJECT_BINARY_DIR}/packaging/${target} DIRECTORY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/${source} > ${PROJECT_BINARY_DIR}/packaging/${target}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source} VERBATIM)
  list(APPEND compressed ${PROJECT_BINARY_DIR}/packaging/${target})
endforeach()
add_custom_target(lumiere_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/packaging/man-en/lumiere.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/packaging/man-fr/lumiere.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PROJECT_BINARY_DIR}/packaging/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
