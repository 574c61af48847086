# Warnings, warnings-as-errors and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(TESSARY_WERROR)
    set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
endif()
if(TESSARY_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(WIN32)
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
    add_link_options(-static -static-libgcc -static-libstdc++)
endif()
