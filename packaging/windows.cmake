# The Windows packages, from the same install: a zip to unpack anywhere and
# an NSIS installer into Program Files with a Start-menu entry and an
# uninstaller. Both hold the program, its licence, the notice for the Qt
# linked into it and a short read-me, side by side.
set(_win ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(VELMORANDIX_QT_VERSION ${Qt6_VERSION})
string(REGEX MATCH "^[0-9]+\\.[0-9]+" VELMORANDIX_QT_MINOR "${Qt6_VERSION}")
set(VELMORANDIX_QT_SOURCE_VERSION "${Qt6_VERSION}" CACHE STRING
    "The version of the qt6-base source package that the static Qt was built from")
configure_file(${_win}/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${_win}/QT-NOTICE.txt.in QT-NOTICE.txt @ONLY NEWLINE_STYLE CRLF)
# Text files with Windows line ends, so that Notepad shows their lines.
function(vmx_text_for_windows from to)
    file(READ ${from} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${to} "${text}")
endfunction()
vmx_text_for_windows(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt)
# Debian's copies of the licences under which Qt is used.
vmx_text_for_windows(/usr/share/common-licenses/LGPL-3 LGPL-3.txt)
vmx_text_for_windows(/usr/share/common-licenses/GPL-3 GPL-3.txt)

foreach(program velmorandix velmorandix-cli)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION .)
    endif()
endforeach()
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/README.txt
    ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
    ${CMAKE_CURRENT_BINARY_DIR}/QT-NOTICE.txt
    ${CMAKE_CURRENT_BINARY_DIR}/LGPL-3.txt
    ${CMAKE_CURRENT_BINARY_DIR}/GPL-3.txt
    DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Velmorandix)
set(CPACK_PACKAGE_VENDOR ${VELMORANDIX_DEVELOPER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Save editor for the Game Boy Advance Doom")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELMORANDIX_WEB_ADDRESS})
set(CPACK_PACKAGE_FILE_NAME velmorandix-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velmorandix)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velmorandix)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
# The Start-menu entry: the program under its own name.
set(CPACK_PACKAGE_EXECUTABLES velmorandix ${VELMORANDIX_APP_NAME})
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME ${VELMORANDIX_APP_NAME})
set(CPACK_NSIS_DISPLAY_NAME "${VELMORANDIX_APP_NAME} ${VELMORANDIX_VERSION_TEXT}")
set(CPACK_NSIS_INSTALLED_ICON_NAME velmorandix.exe)
set(CPACK_NSIS_MUI_ICON ${VELMORANDIX_ICO})
set(CPACK_NSIS_MUI_UNIICON ${VELMORANDIX_ICO})
set(CPACK_NSIS_URL_INFO_ABOUT ${VELMORANDIX_WEB_ADDRESS})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for a 64-bit program: it also runs where Windows has no
# 32-bit layer, and under a 64-bit-only Wine.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
include(CPack)
