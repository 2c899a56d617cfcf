# Helpers that every folder uses to declare its targets the same way.

# caseroll_add_library(NAME DEPS dep...)
# One library per folder under src/: every .cpp below the folder, include root
# src/. A subfolder with a CMakeLists.txt of its own is a library of its own
# (for example src/items/screens above src/items) and is left out here.
function(caseroll_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(sub ${nested})
    get_filename_component(subdir "${sub}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subdir}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE CASEROLL_CONTENT_DIR="${CASEROLL_CONTENT_DIR}"
    CASEROLL_GENERATED_CONTENT_DIR="${CASEROLL_GENERATED_CONTENT_DIR}")
endfunction()

# caseroll_add_test(NAME SOURCES src... LIBS lib... [LABELS l...] [TIMEOUT seconds])
# One GoogleTest executable registered with CTest, with a timeout and labels.
function(caseroll_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    CASEROLL_CONTENT_DIR="${CASEROLL_CONTENT_DIR}"
    CASEROLL_GENERATED_CONTENT_DIR="${CASEROLL_GENERATED_CONTENT_DIR}"
    CASEROLL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
  # Headless by definition: the link check holds it to that (CaserollTestHelpers).
  set_property(GLOBAL APPEND PROPERTY CASEROLL_HEADLESS_TESTS ${name})
endfunction()

# caseroll_add_bench(NAME SOURCES src... LIBS lib...)
# One Google Benchmark executable; benchmarks are run by hand, not by CTest.
function(caseroll_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src")
  target_compile_definitions(${name} PRIVATE
    CASEROLL_CONTENT_DIR="${CASEROLL_CONTENT_DIR}"
    CASEROLL_GENERATED_CONTENT_DIR="${CASEROLL_GENERATED_CONTENT_DIR}")
endfunction()
