# The installation folder as a user gets it, ZORBIT_INSTALLATION_DIR: both programs, the
# downloader's settings naming the monitor's window, and Data with the definition files (the
# thermometers' with the release's data servers) and the help pages. A release packs it; the
# system tests and the demo install from it.
set(ZORBIT_INSTALLATION_DIR ${PROJECT_BINARY_DIR}/Zorbit2)
set(shipped_data
    ${ZORBIT_SHIPPED_DATA_DIR}/tpl.ini
    ${PROJECT_SOURCE_DIR}/Data/pwc.ini
    ${PROJECT_SOURCE_DIR}/Data/index.html
    ${PROJECT_SOURCE_DIR}/Data/rejstrik.html
    ${PROJECT_SOURCE_DIR}/Data/gorlan.html)
add_custom_target(installation_folder ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORBIT_INSTALLATION_DIR}/Data
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:zorbit2> $<TARGET_FILE:gorlan>
          ${PROJECT_SOURCE_DIR}/downloader/gorlan.ini ${ZORBIT_INSTALLATION_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${shipped_data} ${ZORBIT_INSTALLATION_DIR}/Data
  DEPENDS zorbit2 gorlan VERBATIM)

# What scripts/make_release.py packs the folder with; the addresses are checked to hold no quote.
list(JOIN ZORBIT_DATA_SERVERS "\", \"" data_servers_json)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/release.json @ONLY CONTENT [[{
  "monitor_version": "@ZORBIT_MONITOR_VERSION@",
  "downloader_version": "@ZORBIT_DOWNLOADER_VERSION@",
  "publisher": "@ZORBIT_PUBLISHER@",
  "copyright": "@ZORBIT_COPYRIGHT@",
  "license": "@ZORBIT_LICENSE@",
  "homepage": "@ZORBIT_MAKER_SITE@",
  "download_base": "@ZORBIT_DOWNLOAD_BASE@",
  "data_servers": ["@data_servers_json@"],
  "icon": "@ZORBIT_PROGRAM_ICON_FILE@",
  "installation_folder": "@ZORBIT_INSTALLATION_DIR@",
  "size_limits": {"zorbit2.exe": @ZORBIT_MONITOR_SIZE_LIMIT@,
                  "gorlan.exe": @ZORBIT_DOWNLOADER_SIZE_LIMIT@},
  "timestamp_server": "@ZORBIT_TIMESTAMP_SERVER@"
}
]])
