# Compiling with a layer's own include folders, the layer above it is not to be found.
function(add_layer_check layer upper)
  set(name layers.${layer}_cannot_include_${upper})
  add_test(NAME ${name} COMMAND_EXPAND_LISTS
           COMMAND env LC_ALL=C ${CMAKE_CXX_COMPILER} -std=c++20 -E -o /dev/null
                   "-I$<JOIN:$<TARGET_PROPERTY:${layer},INCLUDE_DIRECTORIES>,;-I>"
                   -include ${layer}/prelude.h -include ${upper}/prelude.h ${CMAKE_BINARY_DIR}/empty.cpp)
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${upper}/prelude.h: No such file")
endfunction()

add_layer_check(platform core)
add_layer_check(core cards)
add_layer_check(cards bingo)
add_layer_check(bingo lobby)

# A relative path would get round that. grep ends with 1 when it finds nothing.
add_test(NAME layers.no_include_climbs_out_of_its_folder WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
         COMMAND sh -c "grep -rnE '^#include .*[.][.]/' src server tools tests; test $? = 1")
