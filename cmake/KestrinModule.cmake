# kestrin_add_module(NAME
#   SOURCES src...            the module's own sources
#   EXPORTS sym...            exactly the entry points the module exports
#   GLUE_DATE "Mon DD YYYY"   release date of the start-up glue it links
#   LIBS lib...               shared static libraries (core, clients)
#   RESOURCES dir)            folder of the module's bitmap resources (<id>.bmp)
# A module is a shared library named exactly NAME.so in the module folder, with hidden symbols, a version
# script that exports only EXPORTS, and no undefined symbols but the host's.
function(kestrin_add_module name)
  cmake_parse_arguments(M "" "GLUE_DATE;RESOURCES" "SOURCES;EXPORTS;LIBS" ${ARGN})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  list(JOIN M_EXPORTS "; " syms)
  file(WRITE ${script} "{\n  global: ${syms};\n  local: *;\n};\n")
  add_library(${name} SHARED ${M_SOURCES} ${PROJECT_SOURCE_DIR}/sdk/glue/module_glue.cpp)
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${KESTRIN_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${script})
  target_compile_definitions(${name} PRIVATE "SDK_GLUE_DATE=\"${M_GLUE_DATE}\"")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/sdk)
  target_link_libraries(${name} PRIVATE ${M_LIBS} hostsim_lib kestrin_warnings)
  # The module's own file streams take Windows names; the host maps them (see hostsim/api/crt_api.cpp).
  target_link_options(${name} PRIVATE -Wl,--no-undefined -Wl,--version-script=${script}
    -Wl,--wrap=fopen -Wl,--wrap=remove)
  if(M_RESOURCES)
    # Each bitmap is copied beside the module whenever it changes, not only when the module relinks.
    file(GLOB bitmaps CONFIGURE_DEPENDS ${M_RESOURCES}/*.bmp)
    set(copies)
    foreach(bitmap ${bitmaps})
      get_filename_component(file_name ${bitmap} NAME)
      set(copy ${KESTRIN_MODULE_DIR}/${name}.res/${file_name})
      add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRIN_MODULE_DIR}/${name}.res
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${bitmap} ${copy}
        DEPENDS ${bitmap})
      list(APPEND copies ${copy})
    endforeach()
    add_custom_target(${name}_resources DEPENDS ${copies})
    add_dependencies(${name} ${name}_resources)
  endif()
  set_property(GLOBAL APPEND PROPERTY KESTRIN_MODULES ${name})
  set_property(GLOBAL APPEND PROPERTY KESTRIN_MODULE_EXPORTS "${name}:${syms}")
endfunction()
