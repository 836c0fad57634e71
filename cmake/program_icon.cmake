# The programs' icon, drawn at build time by tools/program_icon/make_icon.py: the resource
# scripts take it in (ZORBIT_PROGRAM_ICON_FILE), and the installer shows it. It runs as a module
# from the source root, where its PNG writer (tools/png/) is found.
set(ZORBIT_PROGRAM_ICON_FILE ${PROJECT_BINARY_DIR}/generated/zorbit2.ico)
set(icon_sources ${PROJECT_SOURCE_DIR}/tools/program_icon/make_icon.py
                 ${PROJECT_SOURCE_DIR}/tools/png/writer.py)
add_custom_command(OUTPUT ${ZORBIT_PROGRAM_ICON_FILE}
                   COMMAND ${PYTHON3_COMMAND} -m tools.program_icon.make_icon
                           ${ZORBIT_PROGRAM_ICON_FILE}
                   WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                   DEPENDS ${icon_sources} VERBATIM)
add_custom_target(program_icon DEPENDS ${ZORBIT_PROGRAM_ICON_FILE})
