# Plays one scenario through the real executable against a fresh data folder
# whose local online database starts as the SEED file.
#   cmake -DCASEROLL=<exe> -DSCENARIO=<file> -DSEED=<json> -DDATA_DIR=<dir> -P RunOnlineScenario.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
configure_file("${SEED}" "${DATA_DIR}/online-local.json" COPYONLY)
execute_process(
  COMMAND "${CASEROLL}" --headless --data-dir "${DATA_DIR}" --scenario "${SCENARIO}"
  RESULT_VARIABLE exit_code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "caseroll exited with ${exit_code}")
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
