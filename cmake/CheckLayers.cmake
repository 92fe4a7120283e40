# Fails when an include line of src/ goes the wrong way between the layers:
# a file may include headers of its own folder and of the folders it stands
# on, never of a folder above or beside it. The build runs this before it
# compiles anything (src/CMakeLists.txt), so a wrong-way include does not
# build. By hand:
#     cmake -DSOURCE_DIR=path/to/src -P cmake/CheckLayers.cmake
#
# Every header is reachable from the one include root src/, so the compiler
# alone would take any include; this list is the order of the layers.
# Keep it in step with the libraries' links in src/CMakeLists.txt.
cmake_minimum_required(VERSION 3.25)

set(layers
    text
    console
    picture
    character
    printer
    screens
    platform
    platform/sound
    platform/files
    platform/printer
    platform/fonts
    platform/terminal
    platform/terminal/graphics
    platform/window
    platform/browser
    app
    app/browser)

# What each layer stands on.
set(under_text "")
set(under_console text)
set(under_character text)
# A frame as the display shows it, pixel for pixel, for each device that draws pixels.
set(under_picture console text)
set(under_printer character text)
set(under_screens console character printer text)
# platform/ implements the interfaces of console/, character/ and printer/.
set(under_platform console text platform/sound)
set(under_platform_sound console text)
set(under_platform_files character text)
set(under_platform_printer printer text platform platform/files)
set(under_platform_fonts console text)
set(under_platform_terminal console text platform platform/sound platform/files platform/terminal/graphics)
set(under_platform_terminal_graphics console text)
set(under_platform_window console text platform platform/sound platform/fonts picture)
# The web page's device, files and printer, with none of the host's own.
set(under_platform_browser console character printer text picture)
set(under_app screens console character printer text platform platform/sound platform/files platform/printer
              platform/fonts platform/terminal platform/terminal/graphics platform/window)
# The web page's entry point: the run of app/ on the browser's platform alone.
set(under_app_browser app screens console character printer text picture platform/browser)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=<the src folder>")
endif()

# The layer of a path under src/ (a file, or the path an include names).
function(layer_of path result)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  list(GET parts 0 first)
  set(layer "${first}")
  if(count GREATER 2)
    list(GET parts 1 second)
    if("${first}/${second}" IN_LIST layers)
      set(layer "${first}/${second}")
    endif()
    if(count GREATER 3)
      list(GET parts 2 third)
      if("${first}/${second}/${third}" IN_LIST layers)
        set(layer "${first}/${second}/${third}")
      endif()
    endif()
  endif()
  if(count LESS 2 OR NOT layer IN_LIST layers)
    set(layer "")
  endif()
  set(${result} "${layer}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
set(failures "")
foreach(source ${sources})
  layer_of("${source}" from)
  if(from STREQUAL "")
    string(APPEND failures "\n  src/${source}: stands in no layer")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "under_${from}" allowed)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
    layer_of("${header}" to)
    if(to STREQUAL "")
      string(APPEND failures "\n  src/${source}: ${line}: names no layer (write it from src/, as \"layer/File.h\")")
    elseif(NOT to STREQUAL from AND NOT to IN_LIST ${allowed})
      string(REPLACE ";" "/, " below "${${allowed}}")
      if(below STREQUAL "")
        set(below "nothing")
      else()
        set(below "${below}/")
      endif()
      string(APPEND failures "\n  src/${source}: ${line}: ${from}/ stands on ${below} only, not on ${to}/")
    endif()
  endforeach()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "Includes that go against the layers:${failures}")
endif()
