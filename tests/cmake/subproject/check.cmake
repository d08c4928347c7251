# cmake -DSOURCE=… -DBINARY=… -DZORVA_SOURCE_DIR=… -DGENERATOR=… -DCXX=… -DC=… -DJOBS=… -P check.cmake
#
# Configures the user's project, builds its program (that target alone, as a
# user's build asks only for what it links; without optimization, which the
# check does not need) and runs it: it writes one slip into a folder of its own.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
                  -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_C_COMPILER=${C} -DCMAKE_BUILD_TYPE=Plain
                  -DZORVA_SOURCE_DIR=${ZORVA_SOURCE_DIR}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The user's project does not configure.")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target boleto -j ${JOBS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The user's program does not build.")
endif()
set(slips ${BINARY}/slips)
file(REMOVE_RECURSE ${slips})
file(MAKE_DIRECTORY ${slips})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${slips} ${BINARY}/boleto RESULT_VARIABLE result)
file(GLOB written ${slips}/*.pdf)
list(LENGTH written count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "The user's program failed (${result}) or wrote ${count} slips.")
endif()
