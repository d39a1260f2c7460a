# The program's name, version, release date, author, web address and
# languages: one place for the desktop build (CMakeLists.txt) and the web
# page's (web/CMakeLists.txt). Included before project(), which takes the
# version from here.
set(VELMORANDIX_VERSION 1.0.0.0)
# The day this version was released, as the metainfo and the package date it.
set(VELMORANDIX_RELEASE_DATE "2026-12-21")
set(VELMORANDIX_APP_NAME "Velmorandix")
set(VELMORANDIX_APP_ID "org.velmorandix.Velmorandix")
# The author, as the About box, the packages and the licence name them; the
# save library's signature ends with the same name (checked while compiling).
set(VELMORANDIX_AUTHOR "Orbelandrimuskov")
set(VELMORANDIX_WEB_ADDRESS "https://velmorandix.org" CACHE STRING
    "The author's web address, the third line of the About box")
# The languages the program is translated into: translations/velmorandix_LANG.ts
# for each; a new language is one more code here.
set(VELMORANDIX_LANGUAGES de fr es it pt_BR)
string(JOIN " " VELMORANDIX_LANGUAGES_TEXT ${VELMORANDIX_LANGUAGES})
# The version as the program shows it: major, a dot, the minor in two digits.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" _version_match "${VELMORANDIX_VERSION}")
set(_minor2 "${CMAKE_MATCH_2}")
if(_minor2 LESS 10)
    set(_minor2 "0${_minor2}")
endif()
set(VELMORANDIX_VERSION_TEXT "${CMAKE_MATCH_1}.${_minor2}")
