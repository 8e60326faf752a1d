# Shared build settings and helpers for every folder of the tree.
include_guard(GLOBAL)
include(GoogleTest)

set(FERRO_DIST_DIR ${CMAKE_BINARY_DIR}/dist CACHE INTERNAL "program folder of the three programs")
set(FERRO_SIM_DIR  ${CMAKE_BINARY_DIR}/sim  CACHE INTERNAL "simulated middleware and its tools")
set(FERRO_TEST_BIN_DIR ${CMAKE_BINARY_DIR}/tests-bin CACHE INTERNAL "test executables")
file(MAKE_DIRECTORY ${FERRO_DIST_DIR} ${FERRO_SIM_DIR} ${FERRO_TEST_BIN_DIR})

# The headers every test includes, compiled once: they are most of a test file's build time.
# A test target whose flags differ from these silently falls back to the plain headers.
add_library(ferro_test_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/TestPch.cpp)
target_link_libraries(ferro_test_pch PRIVATE GTest::gtest GTest::gmock)
target_precompile_headers(ferro_test_pch PRIVATE <windows.h> <gtest/gtest.h> <gmock/gmock.h>)

# ferro_add_gtest(NAME n SOURCES f... [LIBS t...] [RESOURCE_LOCK l...] [FIXTURES_REQUIRED f] [TIMEOUT s]
#                 [SLOW_TESTS t... SLOW_TIMEOUT s] [LABEL l] [EMULATOR cmd...])
# A GoogleTest executable whose tests ctest discovers and runs, one process per test, through Wine.
# Locks: "input" for tests that use the display's pointer or keyboard focus (GUI tests that click
# or type, tests/gui/README.md), "vmmwsim" for tests of the shared simulated middleware server,
# "display" for tests that read what the screen shows and for tests that show a window without
# holding "input", so that no window of another test passes in front of what is read.
# Time-out: a few times the slowest test's real duration on a busy machine (30 s unless given), since
# a test that hangs is run again after it (scripts/test); the few tests that take far longer than
# the others are named in SLOW_TESTS and get SLOW_TIMEOUT.
# Label: "bench" for benchmarks.
function(ferro_add_gtest)
    cmake_parse_arguments(T "" "NAME;FIXTURES_REQUIRED;TIMEOUT;SLOW_TIMEOUT;LABEL"
        "SOURCES;LIBS;EMULATOR;RESOURCE_LOCK;SLOW_TESTS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 30)
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
    target_precompile_headers(${T_NAME} REUSE_FROM ferro_test_pch)
    if(T_EMULATOR)
        set_target_properties(${T_NAME} PROPERTIES CROSSCOMPILING_EMULATOR "${T_EMULATOR}")
    endif()
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FERRO_TEST_BIN_DIR})
    set(props TIMEOUT ${T_TIMEOUT})
    if(T_FIXTURES_REQUIRED)
        list(APPEND props FIXTURES_REQUIRED ${T_FIXTURES_REQUIRED})
    endif()
    if(T_LABEL)
        list(APPEND props LABELS ${T_LABEL})
    endif()
    # Discovery at test time keeps Wine out of the build.
    gtest_discover_tests(${T_NAME}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        WORKING_DIRECTORY ${FERRO_TEST_BIN_DIR}
        PROPERTIES ${props})
    # The discovered tests' properties pass through a list that would split a list of locks, so
    # the locks, and the time-outs of single tests, are set by a script that ctest runs after it
    # has read the discovered tests.
    if(T_RESOURCE_LOCK OR T_SLOW_TESTS)
        set(script ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_properties.cmake)
        file(WRITE ${script} "")
        if(T_RESOURCE_LOCK)
            file(APPEND ${script} "foreach(test IN LISTS ${T_NAME}_TESTS)\n"
                "    set_tests_properties(\"\${test}\" PROPERTIES RESOURCE_LOCK \"${T_RESOURCE_LOCK}\")\n"
                "endforeach()\n")
        endif()
        foreach(test ${T_SLOW_TESTS})
            # list(FIND), not IN_LIST: ctest reads this script without the policies of a project.
            file(APPEND ${script} "list(FIND ${T_NAME}_TESTS \"${test}\" found)\n"
                "if(NOT found EQUAL -1)\n"
                "    set_tests_properties(\"${test}\" PROPERTIES TIMEOUT ${T_SLOW_TIMEOUT})\n"
                "endif()\n")
        endforeach()
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
    endif()
endfunction()
