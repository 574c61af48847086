# The built-in engine's libraries as two targets, tessary_libzip and tessary_pugixml: Debian's
# packages through pkg-config, or for Windows the static builds that tools/windows-deps.sh
# makes into the prefix TESSARY_WINDOWS_DEPS.
add_library(tessary_libzip INTERFACE)
add_library(tessary_pugixml INTERFACE)
if(WIN32)
    list(APPEND CMAKE_FIND_ROOT_PATH ${TESSARY_WINDOWS_DEPS})
    # libzip's CMake config does not look for zlib itself; static, so the .exe needs no DLL.
    find_library(ZLIB_LIBRARY NAMES libz.a REQUIRED)
    find_package(ZLIB REQUIRED)
    find_package(libzip CONFIG REQUIRED)
    find_package(pugixml CONFIG REQUIRED)
    target_link_libraries(tessary_libzip INTERFACE libzip::zip)
    # Without it zip.h declares every function as imported from a DLL.
    target_compile_definitions(tessary_libzip INTERFACE ZIP_STATIC)
    target_link_libraries(tessary_pugixml INTERFACE pugixml::static)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
    pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
    target_link_libraries(tessary_libzip INTERFACE PkgConfig::LIBZIP)
    target_link_libraries(tessary_pugixml INTERFACE PkgConfig::PUGIXML)
endif()
