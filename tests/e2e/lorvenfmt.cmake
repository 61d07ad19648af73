# End-to-end tests of the lorvenfmt binary, included by tests/e2e/CMakeLists.txt.
add_test(NAME lorvenfmt_e2e
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/lorvenfmt_test.sh $<TARGET_FILE:lorvenfmt>)
set_tests_properties(lorvenfmt_e2e PROPERTIES TIMEOUT 300)
