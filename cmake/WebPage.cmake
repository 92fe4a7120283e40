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
set(ORVEX_WEB_FILES index.html orvex-page.js orvex-sound.js orvex-files.js orvex-page.css)
target_link_options(
  orvexvga
  PRIVATE
  -sASYNCIFY
  # Only the page's waits unwind the stack; every other import returns at once.
  "-sASYNCIFY_IMPORTS=[\"pageWaitForKey\",\"pageSleepUntil\",\"storeWrite\",\"storeErase\"]"
  -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0
  -sFILESYSTEM=0
  -sALLOW_MEMORY_GROWTH
  -sENVIRONMENT=web
  -sINCOMING_MODULE_JS_API=[orvexPage,onRuntimeInitialized,locateFile,print,printErr]
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\",\"_orvex_layout_picture\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"callMain\"]")
# The page's own files, copied again whenever one of them changes.
set(ORVEX_WEB_COPIES "")
foreach(file ${ORVEX_WEB_FILES})
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/page/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/page
    COMMAND ${CMAKE_COMMAND} -E copy ${ORVEX_WEB_DIR}/${file} ${CMAKE_BINARY_DIR}/page/${file}
    DEPENDS ${ORVEX_WEB_DIR}/${file}
    VERBATIM)
  list(APPEND ORVEX_WEB_COPIES ${CMAKE_BINARY_DIR}/page/${file})
endforeach()
add_custom_target(orvex_web_files ALL DEPENDS ${ORVEX_WEB_COPIES})
