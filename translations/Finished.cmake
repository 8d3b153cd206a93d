# cmake -DTS=file.ts -DSTAMP=file -P Finished.cmake: fails while an entry of the .ts
# is unfinished, vanished, obsolete or empty; else touches STAMP.
file(READ ${TS} ts)
# Semicolons would split the entries of a CMake list.
string(REPLACE ";" "," ts "${ts}")
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\n]*<translation( type=\"[a-z]+\")?>[^<]*</translation>" entries "${ts}")
set(open)
foreach(entry IN LISTS entries)
  if(entry MATCHES "type=\"|<translation>[ \t\n]*</translation>")
    list(APPEND open "${entry}")
  endif()
endforeach()
string(REGEX MATCHALL "<translation[ >]" all "${ts}")
list(LENGTH all total)
list(LENGTH entries seen)
list(LENGTH open count)
if(NOT seen EQUAL total)
  message(FATAL_ERROR "${TS}: ${total} translations, of which ${seen} in the plain form "
                      "<source>...</source><translation>...</translation>")
endif()
if(count GREATER 0)
  list(GET open 0 first)
  message(FATAL_ERROR "${TS}: ${count} entries without a finished translation, the first:\n"
                      "${first}")
endif()
file(TOUCH ${STAMP})
