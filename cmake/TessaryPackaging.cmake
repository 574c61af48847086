# The packages: cmake --build BUILD --target package.
#
# Windows: Tessary-VERSION-windows-x64.zip with tessary.exe and tessary-insert.exe (static
# programs, no DLLs), the samples beside them where the window looks for them, README.txt,
# LICENSE.txt and THIRD-PARTY-NOTICES.txt; tools/windows-package.sh makes the installer from
# the same files.
if(WIN32)
    install(TARGETS tessary tessary-insert RUNTIME DESTINATION .)
    install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/Samples ${CMAKE_SOURCE_DIR}/samples/Samples2
            DESTINATION .)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt DESTINATION .)
    install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright
            DESTINATION . RENAME THIRD-PARTY-NOTICES.txt)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_NAME tessary)
    set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
    set(CPACK_PACKAGE_FILE_NAME Tessary-${PROJECT_VERSION}-windows-x64)
    set(CPACK_STRIP_FILES ON)
    include(CPack)
    return()
endif()

# Debian: build/tessary_VERSION_ARCH.deb
# with both programs, the samples, the desktop file, the icons, the manual page and the
# copyright file. Its Depends come from the shared libraries the programs link
# (dpkg-shlibdeps), plus the Qt platform plugins the window needs to open at all.
include(GNUInstallDirs)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessary)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessary developers")
set(CPACK_PACKAGE_CONTACT "${TESSARY_SUPPORT_ADDRESS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "insert one master Word document into many")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tessary inserts a master document at the start of the first page, the end, the start of\n"
    "a given page, or before or after a text of each target document, and saves every result\n"
    "into an output folder. It comes as a window program, tessary, and as a batch command,\n"
    "tessary-insert, for scripts and servers.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tessary developers <${TESSARY_SUPPORT_ADDRESS}>")
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
