# The web page: the program compiled to WebAssembly with the browser's device
# (src/platform/browser), and the page's own files from web/, in one static
# folder. Included from src/CMakeLists.txt in an Emscripten build; needs
# ORVEX_FONT_TABLES, the source that orvex_font_tables wrote.
if(NOT ORVEX_FONT_TABLES OR NOT EXISTS "${ORVEX_FONT_TABLES}")
  message(FATAL_ERROR "The web build needs -DORVEX_FONT_TABLES=<the file orvex_font_tables wrote>")
endif()

# Exceptions carry the run-time errors to the error screen.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

orvex_layer(orvex_text text)
orvex_layer(orvex_console console)
orvex_layer(orvex_character character)
orvex_layer(orvex_printer printer)
orvex_layer(orvex_screens screens)
orvex_layer(orvex_picture picture)
orvex_layer(orvex_browser platform/browser platform/browser/page)
orvex_layer(orvex_app app)
orvex_link_layers()
target_compile_definitions(orvex_app PRIVATE ORVEX_VERSION="${PROJECT_VERSION}")

add_executable(orvexvga app/browser/main.cpp ${ORVEX_FONT_TABLES})
target_link_libraries(orvexvga PRIVATE orvex_app orvex_browser)
set_target_properties(orvexvga PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
set(ORVEX_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
set(ORVEX_WEB_FILES
    index.html
    orvex-page.js
    orvex-sound.js
    orvex-files.js
    orvex-store.js
    orvex-folder.js
    orvex-page.css
    orvex.webmanifest
    orvex-icon.svg
    orvex-icon-192.png
    orvex-icon-512.png)
# The archive writer of "Download all", from web/node_modules as its lockfile pins it (scripts/setup.sh).
set(ORVEX_ARCHIVE_LIBRARY ${ORVEX_WEB_DIR}/node_modules/fflate/umd/index.js)
if(NOT EXISTS "${ORVEX_ARCHIVE_LIBRARY}")
  message(FATAL_ERROR "${ORVEX_ARCHIVE_LIBRARY} is missing: scripts/setup.sh installs it")
endif()
target_link_options(
  orvexvga
  PRIVATE
  -sASYNCIFY
  # Only the page's waits unwind the stack; every other import returns at once.
  "-sASYNCIFY_IMPORTS=[\"pageWaitForKey\",\"pageSleepUntil\",\"storeNames\",\"storeRead\",\"storeWrite\",\"storeErase\",\"storeEraseVersion\"]"
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0
  -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  # No eval: the page's Content-Security-Policy allows none.
  -sDYNAMIC_EXECUTION=0
  -sINCOMING_MODULE_JS_API=[orvexPage,onRuntimeInitialized,locateFile,print,printErr]
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\",\"_orvex_layout_picture\",\"_orvex_typable_name\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"callMain\"]")
# The page's own files, copied again whenever one of them changes.
set(ORVEX_PAGE ${CMAKE_BINARY_DIR}/page)
set(ORVEX_WEB_COPIES "")
foreach(file ${ORVEX_WEB_FILES})
  add_custom_command(
    OUTPUT ${ORVEX_PAGE}/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVEX_PAGE}
    COMMAND ${CMAKE_COMMAND} -E copy ${ORVEX_WEB_DIR}/${file} ${ORVEX_PAGE}/${file}
    DEPENDS ${ORVEX_WEB_DIR}/${file}
    VERBATIM)
  list(APPEND ORVEX_WEB_COPIES ${ORVEX_PAGE}/${file})
endforeach()
# Its licence goes beside it.
get_filename_component(ORVEX_ARCHIVE_PACKAGE ${ORVEX_ARCHIVE_LIBRARY} DIRECTORY)
get_filename_component(ORVEX_ARCHIVE_PACKAGE ${ORVEX_ARCHIVE_PACKAGE} DIRECTORY)
add_custom_command(
  OUTPUT ${ORVEX_PAGE}/fflate.js ${ORVEX_PAGE}/fflate-LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVEX_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${ORVEX_ARCHIVE_LIBRARY} ${ORVEX_PAGE}/fflate.js
  COMMAND ${CMAKE_COMMAND} -E copy ${ORVEX_ARCHIVE_PACKAGE}/LICENSE ${ORVEX_PAGE}/fflate-LICENSE.txt
  DEPENDS ${ORVEX_ARCHIVE_LIBRARY} ${ORVEX_ARCHIVE_PACKAGE}/LICENSE
  VERBATIM)
# The service worker names every file it keeps and a digest of them all.
set(ORVEX_CACHED_FILES ${ORVEX_WEB_FILES} fflate.js orvexvga.js orvexvga.wasm)
add_custom_command(
  OUTPUT ${ORVEX_PAGE}/orvex-worker.js
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${ORVEX_PAGE} -DTEMPLATE=${ORVEX_WEB_DIR}/orvex-worker.js
          "-DFILES=${ORVEX_CACHED_FILES}" -P ${PROJECT_SOURCE_DIR}/cmake/PageWorker.cmake
  DEPENDS ${ORVEX_WEB_DIR}/orvex-worker.js ${PROJECT_SOURCE_DIR}/cmake/PageWorker.cmake ${ORVEX_WEB_COPIES}
          ${ORVEX_PAGE}/fflate.js orvexvga
  VERBATIM)
add_custom_target(orvex_web_files ALL DEPENDS ${ORVEX_WEB_COPIES} ${ORVEX_PAGE}/fflate.js
                                              ${ORVEX_PAGE}/orvex-worker.js)
