# Packing and checking the content (docs/content.md).

# add_content(TARGET SOURCE_FOLDER...) fills the folder TARGET of the build.
#
# The packer runs in every build and finds out for itself, in a few milliseconds, that nothing has changed.
# It then leaves its stamp alone, so the check runs only after a change to the content or the code.
function(add_content target)
  set(folder ${CMAKE_BINARY_DIR}/${target}/)
  add_custom_target(pack-${target}
    COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${KESTRUNE_LEAK_SUPPRESSIONS}:print_suppressions=0
            $<TARGET_FILE:kestrune-pack> ${folder} ${CMAKE_BINARY_DIR}/pack-cache ${ARGN}
    BYPRODUCTS ${folder}.packed
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Packing ${target}")
  add_custom_command(OUTPUT ${target}.checked
    COMMAND kestrune-check ${folder}
    COMMAND ${CMAKE_COMMAND} -E touch ${target}.checked
    DEPENDS kestrune-check ${folder}.packed
    COMMENT "Checking ${target}")
  add_custom_target(${target} ALL DEPENDS ${target}.checked)
  add_dependencies(${target} pack-${target})
endfunction()
