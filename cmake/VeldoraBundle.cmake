# Pane bundles: a module built into a bundle folder of the build tree,
# <build>/panes/<Name>.plugin/ with Info.plist, <Name>.so and Resources/,
# and installed under VELDORA_PANES_DIR.
#
# veldora_add_pane_bundle(Name SOURCES ... [LIBS ...] [DEFINITIONS ...]
#                         INFO_PLIST file [RESOURCES folder] [NO_INSTALL])
# The module links the panes' shared runtime; only its entry
# (VeldoraPaneBundleEntry) is exported, so bundles built from the same code
# load side by side. The target is named <Name>_bundle.

set(VELDORA_PANES_BUILD_DIR ${CMAKE_BINARY_DIR}/panes)

function(veldora_add_pane_bundle name)
  cmake_parse_arguments(A "NO_INSTALL" "INFO_PLIST;RESOURCES" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  set(folder ${VELDORA_PANES_BUILD_DIR}/${name}.plugin)
  set(target ${name}_bundle)
  add_library(${target} MODULE ${A_SOURCES})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${folder}
    INSTALL_RPATH "${VELDORA_PANES_LIBDIR}")
  target_link_libraries(${target} PRIVATE veldora_panes ${A_LIBS})
  target_compile_definitions(${target} PRIVATE ${A_DEFINITIONS})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/pane-bundle.map -Wl,--exclude-libs,ALL)
  veldora_target_warnings(${target})

  set(copy ${CMAKE_COMMAND} -E copy_if_different ${A_INFO_PLIST} ${folder}/Info.plist)
  if(A_RESOURCES)
    file(GLOB_RECURSE _res CONFIGURE_DEPENDS ${A_RESOURCES}/*)
    set(copyres ${CMAKE_COMMAND} -E copy_directory ${A_RESOURCES} ${folder}/Resources)
  else()
    set(_res "")
    set(copyres ${CMAKE_COMMAND} -E make_directory ${folder}/Resources)
  endif()
  add_custom_command(OUTPUT ${folder}/.resources
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${copy}
    COMMAND ${copyres}
    COMMAND ${CMAKE_COMMAND} -E touch ${folder}/.resources
    DEPENDS ${A_INFO_PLIST} ${_res}
    COMMENT "bundle ${name}.plugin: Info.plist and resources" VERBATIM)
  add_custom_target(${name}_bundle_resources DEPENDS ${folder}/.resources)
  add_dependencies(${target} ${name}_bundle_resources)

  if(NOT A_NO_INSTALL)
    install(TARGETS ${target} LIBRARY DESTINATION ${VELDORA_PANES_DIR}/${name}.plugin)
    install(FILES ${A_INFO_PLIST} DESTINATION ${VELDORA_PANES_DIR}/${name}.plugin)
    if(A_RESOURCES)
      install(DIRECTORY ${A_RESOURCES}/ DESTINATION ${VELDORA_PANES_DIR}/${name}.plugin/Resources)
    endif()
  endif()
endfunction()
