# The built-in engine's libraries as three targets, tessary_libzip, tessary_libdeflate and
# tessary_pugixml: Debian's packages through pkg-config, or for Windows the static builds that
# tools/windows-deps.sh makes into the prefix TESSARY_WINDOWS_DEPS.
add_library(tessary_libzip INTERFACE)
add_library(tessary_libdeflate INTERFACE)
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
    # libdeflate's own makefile installs no CMake config: the header and the static library.
    find_path(LIBDEFLATE_INCLUDE_DIR libdeflate.h REQUIRED)
    find_library(LIBDEFLATE_LIBRARY NAMES libdeflate.a REQUIRED)
    target_include_directories(tessary_libdeflate SYSTEM INTERFACE ${LIBDEFLATE_INCLUDE_DIR})
    target_link_libraries(tessary_libdeflate INTERFACE ${LIBDEFLATE_LIBRARY})
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
    pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
    pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
    target_link_libraries(tessary_libzip INTERFACE PkgConfig::LIBZIP)
    target_link_libraries(tessary_libdeflate INTERFACE PkgConfig::LIBDEFLATE)
    target_link_libraries(tessary_pugixml INTERFACE PkgConfig::PUGIXML)
endif()
