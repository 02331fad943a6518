# What `cmake --install` puts under the prefix, in the places a desktop looks: the game in bin/,
# its data where app/RunOptions.cpp looks for it from there (share/inkblade/assets), the menu
# entry and the icons drawn at build time (tools/icon). Tests, benchmarks, fuzzers and the
# authoring tools stay in the build tree. CPack makes a Debian package of the same files:
#
#   cmake --build build/rel && (cd build/rel && cpack -G DEB)
include(GNUInstallDirs)

install(TARGETS inkblade RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/inkblade/assets
        PATTERN "*.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/inkblade.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${INKBLADE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inkblade)
set(CPACK_PACKAGE_VENDOR "Inkblade")
set(CPACK_PACKAGE_CONTACT "Inkblade developers <dev@inkblade.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling stick-figure action game")
set(CPACK_PACKAGE_DESCRIPTION
    "A stick-figure hero with bare hands, a sword or a crossbow fights through numbered levels of\n\
three walled stages, on six themed maps with a boss closing each. Made for phones and tablets,\n\
this build plays in a desktop window with the keyboard, the mouse or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links are found by dpkg-shlibdeps. SDL_image is opened only when a
# screenshot is saved (engine/render/PngFile.cpp), so no tool sees it; the display font is looked
# up by path (engine/render/RenderSystem.cpp): without one the game runs with no text.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-image-2.0-0, fonts-league-spartan | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")  # the rating panel opens the store link with it
include(CPack)
