# Layers and the programs made from them.

set(STANDARD_HEADERS <algorithm> <array> <chrono> <coroutine> <filesystem> <functional> <map> <memory>
    <optional> <set> <string> <unordered_map> <vector> <fmt/format.h>)

# add_layer(NAME FOLDER [ABOVE layer...] [USES library...] [HIDES library...])
#
# A layer's headers are reached only through a link in its own include folder, which it hands to the
# layers above it. So an include that points upward finds no file and fails the build.
function(add_layer name folder)
  cmake_parse_arguments(LAYER "" "" "ABOVE;USES;HIDES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")

  set(includes ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${includes})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${includes}/${name} SYMBOLIC)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")

  add_library(${name} STATIC ${sources} ${CMAKE_BINARY_DIR}/empty.cpp)
  target_include_directories(${name} PUBLIC ${includes})
  target_link_libraries(${name} PUBLIC ${LAYER_ABOVE} ${LAYER_USES} PRIVATE ${LAYER_HIDES})
  target_precompile_headers(${name} PRIVATE ${STANDARD_HEADERS})
endfunction()

# Components register themselves and only content names them, so the linker must keep every object.
function(link_components target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  list(JOIN ARGN "," layers)
  set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${layers}")
endfunction()

set(GAME_LAYERS app lobby bingo cards core platform)

# add_program(NAME SOURCE... [WITH_GAME] [USES library...])
function(add_program name)
  cmake_parse_arguments(PROGRAM "WITH_GAME" "" "USES" ${ARGN})
  list(GET PROGRAM_UNPARSED_ARGUMENTS 0 first)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${first})
    return()
  endif()
  add_executable(${name} ${PROGRAM_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${PROGRAM_USES})
  if(PROGRAM_WITH_GAME)
    link_components(${name} ${GAME_LAYERS})
  endif()
endfunction()
