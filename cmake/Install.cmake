# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like any Linux program: the binary, the sample data (read-only, copied into
# each user's own data directory on first start), the menu entry, the icons, the AppStream
# metainfo and the systemd user units for breaks on a schedule; and a Debian package.
include(GNUInstallDirs)

set(ODP_APP_ID cz.odpocnik.Odpocnik)
set(ODP_SAMPLES_DIR "${CMAKE_INSTALL_DATADIR}/odpocnik/data")
set(ODP_SYSTEMD_USER_UNIT_DIR "lib/systemd/user" CACHE STRING
    "Directory of the systemd user units, relative to the prefix")
set(ODP_INSTALLED_BINARY "${CMAKE_INSTALL_FULL_BINDIR}/odpocnik")

# The program finds the samples from its own location, so a moved prefix still works.
file(RELATIVE_PATH ODP_SAMPLES_FROM_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${ODP_SAMPLES_DIR}")
target_compile_definitions(odpocnik_app PUBLIC ODP_SAMPLES_FROM_BINDIR="${ODP_SAMPLES_FROM_BINDIR}")
# The sound helper likewise, in a library folder of the program's own.
set(ODP_SOUND_HELPER_DIR "${CMAKE_INSTALL_LIBDIR}/odpocnik")
file(RELATIVE_PATH ODP_SOUND_HELPER_FROM_BINDIR "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_PREFIX}/${ODP_SOUND_HELPER_DIR}")
target_compile_definitions(odpocnik_qt_platform PRIVATE
                           ODP_SOUND_HELPER_FROM_BINDIR="${ODP_SOUND_HELPER_FROM_BINDIR}")

install(TARGETS odpocnik RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS odpocnik-sound RUNTIME DESTINATION ${ODP_SOUND_HELPER_DIR})
install(DIRECTORY data/ DESTINATION ${ODP_SAMPLES_DIR}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(dist "${PROJECT_SOURCE_DIR}/dist")
install(FILES ${dist}/${ODP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${ODP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ODP_APP_ID}.svg)
foreach(size 48 128)
  install(FILES ${dist}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ODP_APP_ID}.png)
endforeach()

# The service names the binary by its installed path: configure with the prefix the units
# will live under (a package: -DCMAKE_INSTALL_PREFIX=/usr).
configure_file(${dist}/odpocnik.service.in ${PROJECT_BINARY_DIR}/odpocnik.service @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/odpocnik.service ${dist}/odpocnik.timer
        DESTINATION ${ODP_SYSTEMD_USER_UNIT_DIR})

# The manual page, with the version of project(), compressed as Debian's tools expect.
function(odp_install_gzipped name destination)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
                     COMMAND gzip -9 -n -c ${name} > ${name}.gz
                     DEPENDS ${PROJECT_BINARY_DIR}/${name}
                     WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM)
  add_custom_target(odp_gzip_${name} ALL DEPENDS ${PROJECT_BINARY_DIR}/${name}.gz)
  install(FILES ${PROJECT_BINARY_DIR}/${name}.gz DESTINATION ${destination})
endfunction()
configure_file(${dist}/odpocnik.1.in ${PROJECT_BINARY_DIR}/odpocnik.1 @ONLY)
odp_install_gzipped(odpocnik.1 ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME odpocnik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "přestávka od počítače a deník jeho používání")
set(CPACK_PACKAGE_DESCRIPTION
    "Odpočník přiměje ke krátké přestávce od počítače a vede deník toho, k čemu\n\
se počítač používal. V menu aplikací je jako Odpočník; přestávky podle plánu\n\
zapne příkaz systemctl --user enable --now odpocnik.timer.")
set(CPACK_PACKAGE_CONTACT "Odpočník <odpocnik@odpocnik.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the Qt and C++ libraries, found by dpkg-shlibdeps
# What dpkg-shlibdeps cannot see: plugins loaded at run time, the sound font, fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, \
gstreamer1.0-plugins-bad, gstreamer1.0-pulseaudio, timgm6mb-soundfont, \
fonts-dejavu-core, fonts-liberation")
# Qt's own texts in Czech (qtbase_cs.qm), which the program loads whatever the locale.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-translations-l10n")
# Qt's X11 platform plugin, without which no window opens: libqt6gui6 only recommends it.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-qpa-plugins")
# The sound server's client library, which a scheduled start loads to see a recording.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libpulse0")
# The licence in Debian's copyright format, and a changelog with the version of project().
install(FILES ${dist}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
configure_file(${dist}/changelog.in ${PROJECT_BINARY_DIR}/changelog @ONLY)
odp_install_gzipped(changelog ${CMAKE_INSTALL_DOCDIR})
set(CPACK_STRIP_FILES ON)
include(CPack)
