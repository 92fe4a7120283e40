# Runs the layer check on the small tree in data/layers and compares every
# include it refuses with the list in data/layers/refused.txt: each wrong-way
# include and each bypassing spelling is named, and nothing else.
#     cmake -DCHECK=cmake/CheckLayers.cmake -DTREE=tests/data/layers -P tests/CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE}/src -P ${CHECK} RESULT_VARIABLE result
                ERROR_VARIABLE output OUTPUT_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The layer check passed a tree with wrong-way includes")
endif()
string(REGEX MATCHALL "  src/[^\n]*" refused "${output}")
list(TRANSFORM refused STRIP)
file(STRINGS ${TREE}/refused.txt expected)
if(NOT refused STREQUAL expected)
  string(REPLACE ";" "\n  " refused_lines "${refused}")
  string(REPLACE ";" "\n  " expected_lines "${expected}")
  message(FATAL_ERROR "The layer check refused:\n  ${refused_lines}\nbut should refuse:\n  ${expected_lines}")
endif()
