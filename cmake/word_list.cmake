# The word list, built from Debian's word lists when the project is built:
# the small list is the most common tier, the standard one common, the large
# one rare. Lists not installed are left out; the standard one is needed.
#   quill_word_list(NAME)  makes the library NAME holding the list, with the
#   make_word_list tool (which must be a target already).
function(quill_word_list name)
  set(word_sources
    /usr/share/dict/american-english-small:90
    /usr/share/dict/american-english:60
    /usr/share/dict/american-english-large:20)
  set(word_inputs)
  set(word_files)
  foreach(source ${word_sources})
    string(REGEX REPLACE ":[0-9]+$" "" path ${source})
    if(EXISTS ${path})
      list(APPEND word_inputs ${source})
      list(APPEND word_files ${path})
    endif()
  endforeach()
  set(word_data ${CMAKE_CURRENT_BINARY_DIR}/word_data.cpp)
  add_custom_command(OUTPUT ${word_data}
    COMMAND make_word_list ${word_data} ${word_inputs}
    DEPENDS make_word_list ${word_files}
    COMMENT "Building the word list")
  add_library(${name} STATIC ${word_data} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../finder/builtin/word_list.cpp)
endfunction()
