# Import libraries that load a DLL on the first call into it, not at the program's start:
# for DLLs that most runs never need, which under Wine cost start-up time and memory.
# Makes the target <dll>_delay from the exports listed in the .def file given.
function(zorbit_delay_load dll definitions)
  set(library ${CMAKE_BINARY_DIR}/delay_load/lib${dll}_delay.a)
  add_custom_command(
    OUTPUT ${library}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/delay_load
    COMMAND ${CMAKE_DLLTOOL} --input-def ${definitions} --output-delaylib ${library}
    DEPENDS ${definitions}
    COMMENT "Delay-load import library for ${dll}.dll")
  add_custom_target(${dll}_delay_library DEPENDS ${library})
  add_library(${dll}_delay STATIC IMPORTED GLOBAL)
  set_target_properties(${dll}_delay PROPERTIES IMPORTED_LOCATION ${library})
  add_dependencies(${dll}_delay ${dll}_delay_library)
endfunction()
