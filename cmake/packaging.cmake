# What an installation holds around the program and its data: the manual page,
# the copyright file and changelog, the desktop entry, the icon, the AppStream
# data and the bash completion; and the Debian package that CPack makes from
# every install rule of the project. Included at the end of the top-level file,
# so that the package holds whatever the rules before it install.

# The date of the release PROJECT_VERSION. When the version changes, write the
# top entries of packaging/changelog.in and packaging/metainfo.xml.in out with
# their version and date, and start new top entries for the new version.
set(NOCTA_RELEASE_DATE 2026-12-24)
set(NOCTA_MAINTAINER "The NOCTA developers <maintainers@users.noreply.c-seed-bdc02152.example>")
set(NOCTA_HOMEPAGE "https://nocta.example.org" CACHE STRING
  "Where NOCTA is published; the AppStream data link to it and to its screenshot.png")
set(NOCTA_APP_ID "org.example.nocta" CACHE STRING
  "AppStream component id: the reverse domain name of where NOCTA is published")

# The release date as the changelog and the manual page write it.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" nocta_date_ok "${NOCTA_RELEASE_DATE}")
if(NOT nocta_date_ok)
  message(FATAL_ERROR "NOCTA_RELEASE_DATE must be YYYY-MM-DD, not '${NOCTA_RELEASE_DATE}'")
endif()
math(EXPR nocta_year "${CMAKE_MATCH_1}")
math(EXPR nocta_month "${CMAKE_MATCH_2}")
math(EXPR nocta_day "${CMAKE_MATCH_3}")
set(nocta_month_names January February March April May June July August September October November December)
math(EXPR nocta_month_index "${nocta_month} - 1")
list(GET nocta_month_names ${nocta_month_index} nocta_month_name)
string(SUBSTRING "${nocta_month_name}" 0 3 nocta_month_short)
# Day of the week by Sakamoto's method, 0 = Sunday.
set(nocta_month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
list(GET nocta_month_offsets ${nocta_month_index} nocta_offset)
set(nocta_y ${nocta_year})
if(nocta_month LESS 3)
  math(EXPR nocta_y "${nocta_y} - 1")
endif()
math(EXPR nocta_weekday "(${nocta_y} + ${nocta_y} / 4 - ${nocta_y} / 100 + ${nocta_y} / 400 + ${nocta_offset} + ${nocta_day}) % 7")
set(nocta_weekday_names Sun Mon Tue Wed Thu Fri Sat)
list(GET nocta_weekday_names ${nocta_weekday} nocta_weekday_name)
set(NOCTA_RELEASE_MONTH "${nocta_month_name} ${nocta_year}")
set(NOCTA_RELEASE_DATE_RFC2822 "${nocta_weekday_name}, ${CMAKE_MATCH_3} ${nocta_month_short} ${nocta_year} 12:00:00 +0000")

find_program(NOCTA_GZIP gzip REQUIRED)
set(nocta_dist ${CMAKE_BINARY_DIR}/dist)

# gzip -9n: the best compression and no name or time stamp, so that the same
# text always gives the same bytes.
function(nocta_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND ${NOCTA_GZIP} -9nc ${source} > ${target}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
endfunction()

# The manual page, with this version and the installed paths.
set(NOCTA_MAN_DISPLAY_PROGRAM "")
if(NOCTA_STATIC_PROGRAM)
  set(NOCTA_MAN_DISPLAY_PROGRAM ".TP\n.I ${NOCTA_LIBEXEC_DIR}/${NOCTA_DISPLAY_PROGRAM}\nThe same program linked dynamically, which opens those modules: \\fBnocta\\fR is\nlinked statically and starts a run that needs a module over in it, with the\nsame arguments.\n")
endif()
configure_file(docs/nocta.1.in ${CMAKE_BINARY_DIR}/nocta.1 @ONLY)
nocta_gzip(${CMAKE_BINARY_DIR}/nocta.1 ${nocta_dist}/nocta.1.gz)
install(FILES ${nocta_dist}/nocta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file (Debian's machine-readable form) and the changelog.
configure_file(packaging/changelog.in ${nocta_dist}/changelog @ONLY)
nocta_gzip(${nocta_dist}/changelog ${nocta_dist}/changelog.gz)
install(FILES packaging/copyright ${nocta_dist}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The menu entry and the AppStream data, named by the component id.
configure_file(packaging/nocta.desktop.in ${nocta_dist}/${NOCTA_APP_ID}.desktop @ONLY)
configure_file(packaging/metainfo.xml.in ${nocta_dist}/${NOCTA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${nocta_dist}/${NOCTA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${nocta_dist}/${NOCTA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon, drawn by the program's own symbols in its palette, written by libpng.
find_package(PNG REQUIRED)
add_executable(nocta-make-icon ${NOCTA_ICON_TOOL_SOURCES})
target_link_libraries(nocta-make-icon PRIVATE nocta_core PNG::PNG)
set(nocta_icon_sizes 16 32 48 64 128 256)
set(nocta_icons ${nocta_dist}/icons/hicolor/scalable/apps/nocta.svg)
foreach(size ${nocta_icon_sizes})
  list(APPEND nocta_icons ${nocta_dist}/icons/hicolor/${size}x${size}/apps/nocta.png)
endforeach()
add_custom_command(OUTPUT ${nocta_icons}
  COMMAND nocta-make-icon ${nocta_dist}/icons
  DEPENDS nocta-make-icon
  COMMENT "Drawing the icon")
install(DIRECTORY ${nocta_dist}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Why lintian's findings on the static program and its dynamic twin are as
# meant.
if(NOCTA_STATIC_PROGRAM)
  string(REGEX REPLACE "^/" "" nocta_bin_path "${CMAKE_INSTALL_FULL_BINDIR}")
  string(REGEX REPLACE "^/" "" nocta_libexec_path "${NOCTA_LIBEXEC_DIR}")
  configure_file(packaging/lintian-overrides.in ${nocta_dist}/lintian-overrides @ONLY)
  install(FILES ${nocta_dist}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME nocta)
endif()

# Completion where bash-completion looks for it, by the command's name.
install(FILES packaging/nocta.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME nocta)

add_custom_target(nocta-dist ALL DEPENDS
  ${nocta_dist}/nocta.1.gz ${nocta_dist}/changelog.gz ${nocta_icons})

if(NOCTA_TESTS)
  add_test(NAME packaging.desktopEntry COMMAND desktop-file-validate ${nocta_dist}/${NOCTA_APP_ID}.desktop)
  # --no-net: the screenshot and home page are checked where they are published.
  add_test(NAME packaging.appstream COMMAND appstreamcli validate --no-net --explain ${nocta_dist}/${NOCTA_APP_ID}.metainfo.xml)
  add_test(NAME packaging.copyright COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/copyright.sh ${CMAKE_SOURCE_DIR})
  add_test(NAME packaging.icon COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/icon.sh ${nocta_dist}/icons/hicolor)
  add_test(NAME packaging.versions COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/versions.sh
    ${PROJECT_VERSION} $<TARGET_FILE:nocta> ${CMAKE_BINARY_DIR}/nocta.1
    ${nocta_dist}/changelog ${nocta_dist}/${NOCTA_APP_ID}.metainfo.xml)
  add_test(NAME packaging.completion COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/completion.sh
    ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
  set_tests_properties(packaging.completion PROPERTIES TIMEOUT 120)
endif()

# The Debian package: scripts/package.sh configures for /usr and runs cpack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nocta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The NOCTA developers")
set(CPACK_PACKAGE_CONTACT "${NOCTA_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sky chart of the stars, the Sun, the Moon and the planets")
set(CPACK_PACKAGE_DESCRIPTION "NOCTA draws a stereographic map of a field of the sky for a date: the 1991
brightest stars as dots sized by magnitude and coloured by colour index, and
a symbol for the Sun, the Moon in its phase and each planet. A short
dialogue in the terminal asks for the date and the field; the map is shown
in a window or in the terminal itself, and can be saved as PNG. Answers may
also come from a script, to draw maps in batch.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads every ELF file of the package, the modules included: the
# program opens them at run time, so they alone bring in SDL2 and libchafa.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font the PDFs and the PNGs for paper embed and draw their text in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Stripped as Debian's own packages are: without the compiler's notes either.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/stripNotes.cmake)
set(CPACK_NOCTA_STRIP ${CMAKE_STRIP})
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/;node_modules/")
include(CPack)
