# CLI11 (option parser) and nlohmann-json, both header-only Debian packages
# (libcli11-dev, nlohmann-json3-dev), as the targets CLI11::CLI11 and
# nlohmann_json::nlohmann_json.
#
# A cross build must not see the host's /usr/include as a whole (its C library would shadow
# the target's), so it gets a folder in the build that holds links to these two libraries'
# header folders only.
if(CMAKE_CROSSCOMPILING)
    set(tessary_host_headers ${CMAKE_BINARY_DIR}/host-headers)
    file(MAKE_DIRECTORY ${tessary_host_headers})
    foreach(folder CLI nlohmann)
        if(NOT EXISTS /usr/include/${folder})
            message(FATAL_ERROR "/usr/include/${folder} is missing: "
                                "apt-get install libcli11-dev nlohmann-json3-dev")
        endif()
        file(CREATE_LINK /usr/include/${folder} ${tessary_host_headers}/${folder} SYMBOLIC)
    endforeach()
    foreach(target CLI11::CLI11 nlohmann_json::nlohmann_json)
        add_library(${target} INTERFACE IMPORTED)
        set_target_properties(${target} PROPERTIES
            INTERFACE_INCLUDE_DIRECTORIES ${tessary_host_headers})
    endforeach()
else()
    find_package(CLI11 2.1 CONFIG REQUIRED)
    find_package(nlohmann_json 3.10 CONFIG REQUIRED)
endif()
