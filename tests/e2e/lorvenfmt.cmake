# End-to-end tests of the lorvenfmt binary, included by tests/e2e/CMakeLists.txt.
add_test(NAME lorvenfmt_e2e
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/lorvenfmt_test.sh $<TARGET_FILE:lorvenfmt>)
set_tests_properties(lorvenfmt_e2e PROPERTIES TIMEOUT 300)

# The language server, spoken to through pipes by a small client.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_test(NAME lorvenfmt_lsp_e2e COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/lsp_test.py
                                        $<TARGET_FILE:lorvenfmt>)
set_tests_properties(lorvenfmt_lsp_e2e PROPERTIES TIMEOUT 120)
