# Plays one scenario through the real executable against a fresh data folder.
#   cmake -DCASEROLL=<exe> -DSCENARIO=<file> -DDATA_DIR=<dir> [-DEXPECT_EXIT=<code>] [-DEXPECT_ERROR=<text>] -P RunScenario.cmake
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
execute_process(
  COMMAND "${CASEROLL}" --headless --data-dir "${DATA_DIR}" --scenario "${SCENARIO}"
  RESULT_VARIABLE exit_code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT exit_code EQUAL EXPECT_EXIT)
  message(FATAL_ERROR "caseroll exited with ${exit_code}, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_ERROR AND NOT err MATCHES "${EXPECT_ERROR}")
  message(FATAL_ERROR "the error output does not mention: ${EXPECT_ERROR}")
endif()
if(EXPECT_EXIT EQUAL 0 AND NOT EXISTS "${DATA_DIR}/preferences.json")
  message(FATAL_ERROR "the run left no preferences file in ${DATA_DIR}")
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
