# Plays one scenario through the real executable against a fresh data folder.
#   cmake -DCASEROLL=<exe> -DSCENARIO=<file> -DDATA_DIR=<dir> [-DEXPECT_EXIT=<code>] [-DEXPECT_ERROR=<text>]
#         [-DBLOCK=<name>] [-DSEED=<json>] [-DRESTART=<file>] -P RunScenario.cmake
# RESTART plays a second scenario afterwards in a new process on the same data
# folder (it must pass); the expected exit and error apply to the first one.
# BLOCK puts a plain file at DATA_DIR/<name> first, so that a folder of that
# name cannot be made there (for instance "packs": every pack download fails).
# SEED is the file the local online database starts as.
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
if(DEFINED BLOCK)
  file(WRITE "${DATA_DIR}/${BLOCK}" "not a folder\n")
endif()
if(DEFINED SEED)
  file(MAKE_DIRECTORY "${DATA_DIR}")
  configure_file("${SEED}" "${DATA_DIR}/online-local.json" COPYONLY)
endif()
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
if(DEFINED RESTART)
  execute_process(
    COMMAND "${CASEROLL}" --headless --data-dir "${DATA_DIR}" --scenario "${RESTART}"
    RESULT_VARIABLE exit_code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT exit_code EQUAL 0)
    message(FATAL_ERROR "caseroll exited with ${exit_code} after the restart, expected 0")
  endif()
endif()
file(REMOVE_RECURSE "${DATA_DIR}")
