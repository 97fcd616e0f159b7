# Installing and packaging the game. The program finds its content at ../share/paillette from
# its own folder, so the layout below is what it relies on, and the build tree gets the same
# place as a link to the source assets (tests, benchmarks and ./run use that).
set(PAILLETTE_APP_ID "io.paillette.Paillette")

file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/share")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_BINARY_DIR}/share/paillette" SYMBOLIC)

install(TARGETS paillette RUNTIME DESTINATION bin)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION share/paillette)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${PAILLETTE_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${PAILLETTE_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/packaging/icons/hicolor" DESTINATION share/icons)

# A .deb for Debian 12: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME paillette)
set(CPACK_PACKAGE_VENDOR "Paillette")
set(CPACK_PACKAGE_CONTACT "Paillette developers <developers@paillette.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual game around a board of two-sided flip sequins")
set(CPACK_PACKAGE_DESCRIPTION "Stroke a board of two-sided sequins with a finger or the mouse: \
every sequin under the stroke turns over and a second picture appears in the trail.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY paillette)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links are found by dpkg-shlibdeps. What it opens only at run time
# no tool can see: the GL and Mesa drivers (libepoxy loads libGL/libEGL, EGL loads the Mesa
# driver) and the DejaVu fonts the text engine reads from the system font folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-dejavu-core")
include(CPack)
