# Helpers for the tests that run the real executable or a window.

# caseroll_add_scenario(NAME FILE [EXPECT_EXIT code] [EXPECT_ERROR text]
#                       [BLOCK name] [SEED file] [RESTART file] [TIMEOUT seconds] [LABELS label...])
# Plays FILE (relative to the calling folder) through the executable against a
# fresh data folder (cmake/RunScenario.cmake); the test is scenario_NAME.
# BLOCK puts a plain file of that name into the data folder first. SEED (a
# file relative to the calling folder) is the local online database that the
# run starts from. RESTART plays a second file in a new process on the data
# folder the first one left, as a player starting the game again.
function(caseroll_add_scenario name file)
  cmake_parse_arguments(ARG "" "EXPECT_EXIT;EXPECT_ERROR;BLOCK;SEED;RESTART;TIMEOUT" "LABELS" ${ARGN})
  if(NOT TARGET caseroll)
    return()
  endif()
  set(extra "")
  if(DEFINED ARG_EXPECT_EXIT)
    list(APPEND extra "-DEXPECT_EXIT=${ARG_EXPECT_EXIT}")
  endif()
  if(DEFINED ARG_EXPECT_ERROR)
    list(APPEND extra "-DEXPECT_ERROR=${ARG_EXPECT_ERROR}")
  endif()
  if(DEFINED ARG_BLOCK)
    list(APPEND extra "-DBLOCK=${ARG_BLOCK}")
  endif()
  if(DEFINED ARG_SEED)
    list(APPEND extra "-DSEED=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SEED}")
  endif()
  if(DEFINED ARG_RESTART)
    list(APPEND extra "-DRESTART=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_RESTART}")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_test(NAME scenario_${name}
    COMMAND ${CMAKE_COMMAND}
      -DCASEROLL=$<TARGET_FILE:caseroll>
      -DSCENARIO=${CMAKE_CURRENT_SOURCE_DIR}/${file}
      -DDATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/scenario-data-${name}
      ${extra}
      -P ${CMAKE_SOURCE_DIR}/cmake/RunScenario.cmake)
  set_tests_properties(scenario_${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "scenario;${ARG_LABELS}")
endfunction()

# caseroll_add_window_test(NAME SOURCES src... LIBS lib... [ARGS arg...]
#                          [DEFINITIONS def...] [DEPENDS target...] [LABELS label...])
# A GoogleTest executable that needs a display: run under a virtual X server
# of its own (xvfb-run), one at a time, with no audio device. Mesa's software
# OpenGL keeps allocations of its own until exit, which leak checking cannot
# attribute, so these tests run without it. Without xvfb-run the executable is
# built but not registered.
find_program(CASEROLL_XVFB_RUN xvfb-run)
function(caseroll_add_window_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ARGS;DEFINITIONS;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    CASEROLL_CONTENT_DIR="${CASEROLL_CONTENT_DIR}"
    CASEROLL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    ${ARG_DEFINITIONS})
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  if(NOT CASEROLL_XVFB_RUN)
    message(STATUS "xvfb-run not found: ${name} is built but not registered")
    return()
  endif()
  add_test(NAME ${name}
    COMMAND ${CASEROLL_XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}> ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 300
    LABELS "window;${ARG_LABELS}"
    RESOURCE_LOCK xvfb
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endfunction()

# caseroll_add_headless_link_check(WINDOW_LAYER test...)
# The test headless_links: every test executable of caseroll_add_test loads
# no SDL and no OpenGL library (cmake/CheckHeadlessLinks.cmake reads what it
# loads with ldd), except the tests named after WINDOW_LAYER, which load the
# window layer on purpose or through a library that still needs it; the check
# lists those and names any that no longer load it. Call it after every test
# is declared.
function(caseroll_add_headless_link_check)
  cmake_parse_arguments(ARG "" "" "WINDOW_LAYER" ${ARGN})
  get_property(tests GLOBAL PROPERTY CASEROLL_HEADLESS_TESTS)
  set(entries "")
  foreach(test ${tests})
    if(test IN_LIST ARG_WINDOW_LAYER)
      string(APPEND entries "window $<TARGET_FILE:${test}>\n")
    else()
      string(APPEND entries "headless $<TARGET_FILE:${test}>\n")
    endif()
  endforeach()
  set(list_file "${CMAKE_BINARY_DIR}/headless-tests.txt")
  file(GENERATE OUTPUT "${list_file}" CONTENT "${entries}")
  add_test(NAME headless_links COMMAND ${CMAKE_COMMAND} -DLIST=${list_file} -P ${CMAKE_SOURCE_DIR}/cmake/CheckHeadlessLinks.cmake)
  set_tests_properties(headless_links PROPERTIES TIMEOUT 60 LABELS "layers")
endfunction()
