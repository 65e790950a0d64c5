# What `cmake --install` puts where (the usual layout of a desktop game under a prefix), and the
# Debian package `cpack -G DEB` makes from the same rules.
include(GNUInstallDirs)

set(POBBIN_APP_ID org.pobbin.Pobbin)
set(POBBIN_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(POBBIN_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
# Data the build makes (rendered from authored sources) goes here and is installed beside the
# authored data, so a new kind of generated data needs no new rule.
set(POBBIN_GENERATED_DATA_DIR ${CMAKE_BINARY_DIR}/data)

install(TARGETS pobbin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pobbin)
install(DIRECTORY ${POBBIN_GENERATED_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pobbin OPTIONAL)
# The desktop's files go where the desktop looks, whatever folder the game's own data is given
# (Debian's games layout puts that in share/games).
# Translated at build (cmake/Translations.cmake) where msgfmt is there, else as written.
if(POBBIN_TRANSLATED_DESKTOP)
  install(FILES ${POBBIN_TRANSLATED_DESKTOP} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
else()
  install(FILES ${POBBIN_PACKAGING_DIR}/${POBBIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
endif()

configure_file(${POBBIN_PACKAGING_DIR}/${POBBIN_APP_ID}.metainfo.xml.in
  ${POBBIN_PACKAGING_OUT}/${POBBIN_APP_ID}.metainfo.xml @ONLY)
if(POBBIN_TRANSLATED_METAINFO)
  install(FILES ${POBBIN_TRANSLATED_METAINFO} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
else()
  install(FILES ${POBBIN_PACKAGING_OUT}/${POBBIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
endif()

# The services' user units. systemd looks programs up on no PATH of the player's, so the service names
# the game by the absolute path it is installed at, known only when installing (a package's prefix
# is not the build's).
install(FILES ${POBBIN_PACKAGING_DIR}/systemd/pobbin-notifications.timer DESTINATION lib/systemd/user)
install(CODE "
  set(POBBIN_INSTALLED_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/pobbin\")
  set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/systemd/user/pobbin-notifications.service\")
  configure_file(\"${POBBIN_PACKAGING_DIR}/systemd/pobbin-notifications.service.in\" \"\${unit}\" @ONLY)
  message(STATUS \"Installing: \${unit}\")
")

# The licence and the history, where Debian keeps every package's; the changelog compressed as
# the system's own are.
install(FILES ${POBBIN_PACKAGING_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
add_custom_command(OUTPUT ${POBBIN_PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9 -n -c ${POBBIN_PACKAGING_DIR}/changelog > ${POBBIN_PACKAGING_OUT}/changelog.gz
  DEPENDS ${POBBIN_PACKAGING_DIR}/changelog
  COMMENT "Compressing the changelog")
install(FILES ${POBBIN_PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The metainfo's screenshots, made by the game (scripts/metainfo-screenshots): the metainfo can name
# them only by web address, so the package carries the pictures themselves for a catalogue built
# offline and for the player.
install(DIRECTORY ${POBBIN_PACKAGING_DIR}/screenshots/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/screenshots FILES_MATCHING PATTERN "*.png")

# Manual pages are installed compressed, as the system's own are.
configure_file(${POBBIN_PACKAGING_DIR}/pobbin.6.in ${POBBIN_PACKAGING_OUT}/pobbin.6 @ONLY)
add_custom_command(OUTPUT ${POBBIN_PACKAGING_OUT}/pobbin.6.gz
  COMMAND gzip -9 -n -f -k ${POBBIN_PACKAGING_OUT}/pobbin.6
  DEPENDS ${POBBIN_PACKAGING_OUT}/pobbin.6
  COMMENT "Compressing the manual page")
install(FILES ${POBBIN_PACKAGING_OUT}/pobbin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icon is drawn by the build's own tool, so it needs a build that runs on this machine.
set(POBBIN_DESKTOP_OUTPUTS ${POBBIN_PACKAGING_OUT}/pobbin.6.gz ${POBBIN_PACKAGING_OUT}/changelog.gz)
if(NOT CMAKE_CROSSCOMPILING)
  set(icons ${POBBIN_PACKAGING_OUT}/icons)
  add_custom_command(OUTPUT ${icons}/drawn
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${icons}
    COMMAND render_icon ${icons}
    COMMAND ${CMAKE_COMMAND} -E touch ${icons}/drawn
    DEPENDS render_icon
    COMMENT "Drawing the icon")
  list(APPEND POBBIN_DESKTOP_OUTPUTS ${icons}/drawn)
  install(DIRECTORY ${icons}/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor PATTERN drawn EXCLUDE)
endif()
add_custom_target(pobbin_desktop_files ALL DEPENDS ${POBBIN_DESKTOP_OUTPUTS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pobbin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pobbin developers")
set(CPACK_PACKAGE_CONTACT "The Pobbin developers <developers@pobbin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn-based 3D puzzle game of hops across floating cube platforms")
# The summary is the synopsis; the description is only the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Guide a small round hero across a floating grid of cube platforms from the
 start to the goal, one cell per turn. Steps and jumps count against each
 stage's Gold, Silver and Bronze limits; special blocks push, spin, warp and
 crumble, and movers, switches and countdowns act in step with the turns.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries come from what the binary links. The window library opens the system's GL (and
# through it the drivers) only at run time, and the fonts (Comfortaa, DejaVu for what it lacks) are
# files it reads: no link shows those.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-comfortaa, fonts-dejavu-core")
include(CPack)
