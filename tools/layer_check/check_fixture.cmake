# Runs the layer check on the fixture tree and requires exactly the expected faults and exit 1.
execute_process(COMMAND "${CHECK}" "${FIXTURE}/layers.txt" "${FIXTURE}"
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(READ "${FIXTURE}/expected.txt" expected)
if(NOT rc EQUAL 1 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "layer check on the fixture: exit ${rc}, output:\n${out}\nexpected exit 1 and:\n${expected}")
endif()
