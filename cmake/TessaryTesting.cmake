# tessary_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [QT])
# Adds a GoogleTest executable and registers it with ctest, with the environment every test
# of the project runs in: offscreen Qt, a fixed locale, the data folders and the sanitizer
# suppressions.
function(tessary_add_test)
    cmake_parse_arguments(T "QT;NO_MAIN" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    if(T_NO_MAIN)
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    else()
        target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock
                                                GTest::gtest_main)
    endif()
    target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set(env
        "QT_QPA_PLATFORM=offscreen"
        "LC_ALL=C.UTF-8"
        "TESSARY_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
        "TESSARY_SHARED_DIR=${TESSARY_SHARED_DIR}"
        "TESSARY_BINARY_DIR=${CMAKE_BINARY_DIR}"
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        ${T_ENV})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
    if(T_TIMEOUT)
        set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT})
    endif()
endfunction()
