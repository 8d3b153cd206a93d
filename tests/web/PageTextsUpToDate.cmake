# cmake -DTOOL=... -DPAGE=... -DWORK=... -P PageTextsUpToDate.cmake: the page's table
# written anew from the window must equal the one the page is served with.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TOOL} ${WORK}/texts.json RESULT_VARIABLE result
                ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "glimmora_page_texts failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${PAGE} ${WORK}/texts.json
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${PAGE} differs from the window's controls and texts "
                      "(cmake --build BUILD --target update_page_texts)")
endif()
