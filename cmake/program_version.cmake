# A program's version is set once, in the top-level CMakeLists.txt: its version.cpp is
# compiled with it (ZORBIT_PROGRAM_VERSION) and its version resource is written with it from
# the .rc.in template.
#
# zorbit_program_version(target version version_source [rc_template])
function(zorbit_program_version target version version_source)
  target_sources(${target} PRIVATE ${version_source})
  target_compile_definitions(${target} PRIVATE ZORBIT_PROGRAM_VERSION="${version}")
  if(ARGC GREATER 3)
    get_filename_component(rc_name ${ARGV3} NAME_WLE)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources/${rc_name})
    zorbit_version_script(${ARGV3} ${rc} ${version})
    zorbit_resource_script(${target} ${rc})
  endif()
endfunction()

# The resource script `output` from its .rc.in template, for a program of `version`, with the
# publisher and copyright of the release's settings as the template's string literals hold
# them (ZORBIT_RC_PUBLISHER, ZORBIT_RC_COPYRIGHT).
#
# zorbit_version_script(template output version)
function(zorbit_version_script template output version)
  set(ZORBIT_VERSION ${version})
  string(REPLACE "." "," ZORBIT_VERSION_COMMAS ${version})
  zorbit_rc_string(ZORBIT_RC_PUBLISHER "${ZORBIT_PUBLISHER}")
  zorbit_rc_string(ZORBIT_RC_COPYRIGHT "${ZORBIT_COPYRIGHT}")
  configure_file(${template} ${output} @ONLY)
endfunction()

# `value` as the inside of a resource script's string literal: the resource compiler reads a
# backslash as the start of an escape and a doubled quote as one quote.
function(zorbit_rc_string variable value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\"\"" value "${value}")
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# The Windows program `name` (main.cpp, version.cpp and name.rc.in of the current directory,
# linked with the libraries given) as shipped, and as its next two releases, the targets
# name_next and name_later written to next_release/ and later_release/, which the system tests
# publish as updates, one after the other: they differ in nothing but the version.
#
# zorbit_released_program(name version next_version later_version libraries...)
function(zorbit_released_program name version next_version later_version)
  foreach(target ${name} ${name}_next ${name}_later)
    zorbit_windows_program(${target} main.cpp
                           ${PROJECT_SOURCE_DIR}/common/win32/quiet_terminate.cpp)
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
    target_link_libraries(${target} PRIVATE ${ARGN})
  endforeach()
  zorbit_program_version(${name} ${version} version.cpp ${name}.rc.in)
  foreach(release next later)
    zorbit_program_version(${name}_${release} ${${release}_version} version.cpp ${name}.rc.in)
    set_target_properties(${name}_${release} PROPERTIES
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/${release}_release)
  endforeach()
endfunction()
