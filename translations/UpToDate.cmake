# cmake -DTS=... -DLIST=... -DLUPDATE=... -DOPTIONS=... -DWORK=... -P UpToDate.cmake:
# reads the texts of the sources into a copy of the .ts; the copy must not differ.
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
file(COPY_FILE ${TS} ${WORK}/${name})
execute_process(COMMAND ${LUPDATE} ${OPTIONS} @${LIST} -ts ${WORK}/${name}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${TS} ${WORK}/${name}
                RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${TS} ${WORK}/${name} OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "${TS} misses texts of the sources (cmake --build BUILD --target "
                      "update_translations, then translate):\n${diff}")
endif()
