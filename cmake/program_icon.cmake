# The programs' icon, drawn at build time by tools/program_icon/make_icon.py: the resource
# scripts take it in (ZORBIT_PROGRAM_ICON_FILE), and the installer shows it.
set(ZORBIT_PROGRAM_ICON_FILE ${PROJECT_BINARY_DIR}/generated/zorbit2.ico)
set(icon_script ${PROJECT_SOURCE_DIR}/tools/program_icon/make_icon.py)
add_custom_command(OUTPUT ${ZORBIT_PROGRAM_ICON_FILE}
                   COMMAND ${PYTHON3_COMMAND} ${icon_script} ${ZORBIT_PROGRAM_ICON_FILE}
                   DEPENDS ${icon_script} VERBATIM)
add_custom_target(program_icon DEPENDS ${ZORBIT_PROGRAM_ICON_FILE})
