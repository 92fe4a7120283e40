# Fails when an include line of src/ goes the wrong way between the layers:
# a file may include headers of its own folder and of the folders it stands
# on (cmake/Layers.cmake), never of a folder above or beside it. The build
# runs this before it compiles anything (src/CMakeLists.txt), so a wrong-way
# include does not build. By hand:
#     cmake -DSOURCE_DIR=path/to/src -P cmake/CheckLayers.cmake
#
# Every header is reachable from the one include root src/, so the compiler
# alone would take any include. To leave no other spelling of one, a header of
# the project is included only as "layer/File.h": never in angle brackets,
# never through "." or "..", never through a macro.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=<the src folder>")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# The top folders of the layers: an angle-bracket include that starts with
# one of them, or names a file of src/, is the project's own.
set(top_folders "")
foreach(layer ${ORVEX_LAYERS})
  string(REGEX REPLACE "/.*$" "" top "${layer}")
  list(APPEND top_folders "${top}")
endforeach()
list(REMOVE_DUPLICATES top_folders)

# Sets `problem` to what is wrong with one include line of a file in layer `from`, or to "".
function(include_problem line from problem)
  set(${problem} "" PARENT_SCOPE)
  if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
    set(header "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "/.*$" "" top "${header}")
    if(top IN_LIST top_folders OR EXISTS "${SOURCE_DIR}/${header}")
      set(${problem} "a header of the project in angle brackets (write it as \"layer/File.h\")" PARENT_SCOPE)
    endif()
    return()
  endif()
  if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
    set(${problem} "an include through a macro (write the header's path as \"layer/File.h\")" PARENT_SCOPE)
    return()
  endif()
  set(header "${CMAKE_MATCH_1}")
  if(header MATCHES "(^|/)\\.\\.?(/|$)")
    set(${problem} "a path through . or .. (write it from src/, as \"layer/File.h\")" PARENT_SCOPE)
    return()
  endif()
  orvex_layer_of("${header}" to)
  string(MAKE_C_IDENTIFIER "${from}" id)
  set(allowed ${ORVEX_LAYER_${id}_ON} ${ORVEX_LAYER_${id}_HEADERS_OF})
  if(to STREQUAL "")
    set(${problem} "names no layer (write it from src/, as \"layer/File.h\")" PARENT_SCOPE)
  elseif(NOT to STREQUAL from AND NOT to IN_LIST allowed)
    string(REPLACE ";" "/, " below "${allowed}")
    if(below STREQUAL "")
      set(below "nothing")
    else()
      set(below "${below}/")
    endif()
    set(${problem} "${from}/ stands on ${below} only, not on ${to}/" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT sources)
if(sources STREQUAL "")
  message(FATAL_ERROR "No sources in ${SOURCE_DIR} to check")
endif()
set(failures "")
foreach(source ${sources})
  orvex_layer_of("${source}" from)
  if(from STREQUAL "")
    string(APPEND failures "\n  src/${source}: stands in no layer")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    include_problem("${line}" "${from}" problem)
    if(NOT problem STREQUAL "")
      string(APPEND failures "\n  src/${source}: ${line}: ${problem}")
    endif()
  endforeach()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "Includes that go against the layers:${failures}")
endif()
