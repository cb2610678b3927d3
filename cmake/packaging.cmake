# What an installed Kadan carries besides the program, its desktop entry and its icon: AppStream
# metadata for software centres, the manual page, the licence and the changelog; and the Debian
# package made of all of it. Every version below is project(VERSION)'s.

include(GNUInstallDirs)

# The day the version in project() was released; a new version comes with a new date.
set(KADAN_RELEASE_DATE 2026-12-22)
set(KADAN_MAINTAINER "Kadan developers <dev@kadan.example.org>")
# The project has no web site of its own yet: the address, and the screenshot it would serve
# (data/screenshot.png, made by scripts/screenshot.py), are set here once for a publisher.
set(KADAN_HOMEPAGE "https://kadan.example.org/"
    CACHE STRING "Home page named by the package and its metadata")
string(REGEX REPLACE "/+$" "" homepage "${KADAN_HOMEPAGE}")
set(KADAN_SCREENSHOT_URL "${homepage}/screenshot.png")
# A component id never changes once published, so it does not follow the home page; it is the
# desktop entry's name (CMakeLists.txt).
set(KADAN_APPSTREAM_ID ${KADAN_APP_ID})

execute_process(COMMAND date -u -R -d "${KADAN_RELEASE_DATE}"
                OUTPUT_VARIABLE KADAN_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# The copyright file quotes LICENSE rather than keeping a second copy of the text.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${licence}")
set(KADAN_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" body_start)
string(SUBSTRING "${licence}" ${body_start} -1 licence_body)
string(STRIP "${licence_body}" licence_body)
string(REPLACE "\n\n" "\n.\n" licence_body "${licence_body}")
string(REPLACE "\n" "\n " licence_body "${licence_body}")
set(KADAN_LICENCE_TEXT " ${licence_body}")

set(generated "${CMAKE_CURRENT_BINARY_DIR}/installed")
configure_file(data/kadan.metainfo.xml.in "${generated}/${KADAN_APPSTREAM_ID}.metainfo.xml" @ONLY)
configure_file(data/copyright.in "${generated}/copyright" @ONLY)
configure_file(data/changelog.in "${generated}/changelog" @ONLY)
configure_file(data/kadan.1.in "${generated}/kadan.1" @ONLY)

# Debian keeps manual pages and changelogs compressed at the highest level, without a time stamp,
# so the same sources give the same bytes.
find_program(KADAN_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${generated}/changelog.gz" "${generated}/kadan.1.gz"
                   COMMAND "${KADAN_GZIP}" -9nkf "${generated}/changelog" "${generated}/kadan.1"
                   DEPENDS "${generated}/changelog" "${generated}/kadan.1" VERBATIM)
add_custom_target(kadan_installed_docs ALL
                  DEPENDS "${generated}/changelog.gz" "${generated}/kadan.1.gz")

install(FILES "${generated}/${KADAN_APPSTREAM_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${generated}/kadan.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${generated}/copyright" "${generated}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/kadan")

if(KADAN_BUILD_TESTS)
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    add_test(NAME metainfo_valid
             COMMAND ${APPSTREAMCLI} validate --no-net --explain
                     "${generated}/${KADAN_APPSTREAM_ID}.metainfo.xml")
  else()
    add_test(NAME metainfo_valid COMMAND ${CMAKE_COMMAND} -E echo "appstreamcli not installed")
    set_tests_properties(metainfo_valid PROPERTIES SKIP_REGULAR_EXPRESSION "not installed")
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kadan)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Kadan developers")
set(CPACK_PACKAGE_CONTACT "${KADAN_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${KADAN_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quadratic equations taught with a flower bed crossed by roads")
# Debian wants the long description in lines of under 80 characters; CPack keeps the breaks.
set(CPACK_PACKAGE_DESCRIPTION [[
Kadan puts the classic word problem of the rectangular flower bed on a
white board: a bed 10 m wide and 8 m deep, crossed by up to three vertical
and three horizontal roads of one common width x m. The teacher drags a
road sideways, drags an edge of the first road to change the width of
every road, or drags a crossing to move two roads at once; readouts show
the road width and the area left for flowers.

A 1 m grid, even spacing of the roads and a memo pen help to work the
problem in front of the class. The window's texts are Japanese.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's Japanese texts are set in IPA P Gothic; Qt's own dialogs (open, save, print) speak
# Japanese through Qt's translations, which no library link names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
