# The installation of the window program and the Debian package of both programs; the artwork
# and the files beside the programs are made in this folder's CMakeLists.txt.
install(TARGETS mingjing RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(MINGJING_BUILD_TESTS)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/packaging ${PROJECT_BINARY_DIR}/tests/packaging)
endif()

# The .deb: its library dependencies are read from the built binaries by dpkg-shlibdeps; the
# packages below are what the program needs besides them at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mingjing)
set(CPACK_PACKAGE_VENDOR 棠岚软件)
set(CPACK_PACKAGE_CONTACT "棠岚软件 <support@example.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find files with alike names in a folder tree")
set(CPACK_PACKAGE_DESCRIPTION
    "棠岚名镜 searches a folder tree for files whose names repeat: a whole name, or each
hyphen-separated part of a name once bracketed parts are dropped, and optionally files of equal
size. The files can then be opened, renamed or moved to the trash. The interface is in Simplified
Chinese; mingjing-cli runs the same search from a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MINGJING_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-noto-cjk, shared-mime-info")
include(CPack)
