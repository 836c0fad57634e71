# A program's version is set in one place, the call below: its version.cpp is compiled with
# it (ZORBIT_PROGRAM_VERSION) and its version resource is written with it from the .rc.in
# template. The later releases the system tests publish as updates differ from the shipped
# programs in nothing else.
#
# zorbit_program_version(target version version_source [rc_template])
function(zorbit_program_version target version version_source)
  target_sources(${target} PRIVATE ${version_source})
  target_compile_definitions(${target} PRIVATE ZORBIT_PROGRAM_VERSION="${version}")
  if(ARGC GREATER 3)
    set(ZORBIT_VERSION ${version})
    string(REPLACE "." "," ZORBIT_VERSION_COMMAS ${version})
    get_filename_component(rc_name ${ARGV3} NAME_WLE)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources/${rc_name})
    configure_file(${ARGV3} ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${ZORBIT_APP_MANIFEST})
    target_sources(${target} PRIVATE ${rc})
  endif()
endfunction()
