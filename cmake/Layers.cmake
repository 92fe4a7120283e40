# The one table of the layers, lowest first: each folder of src/ that is a
# layer, the library it is built into and the layers it stands on. Both the
# layer check (CheckLayers.cmake: which include lines are allowed) and the
# libraries' links (src/CMakeLists.txt) come from here.
#
#   orvex_define_layer(FOLDER [LIBRARY name] [ON folder...] [HEADERS_OF folder...])
#
# ON: the layers whose headers it includes and whose libraries it links.
# HEADERS_OF: layers whose headers it includes without linking them (the window
# module, loaded while the program runs). A layer without a LIBRARY holds an
# entry point, built into a program of its own.
set(ORVEX_LAYERS "")
macro(orvex_define_layer folder)
  cmake_parse_arguments(definition "" "LIBRARY" "ON;HEADERS_OF" ${ARGN})
  string(MAKE_C_IDENTIFIER "${folder}" definition_id)
  list(APPEND ORVEX_LAYERS ${folder})
  set(ORVEX_LAYER_${definition_id}_LIBRARY "${definition_LIBRARY}")
  set(ORVEX_LAYER_${definition_id}_ON "${definition_ON}")
  set(ORVEX_LAYER_${definition_id}_HEADERS_OF "${definition_HEADERS_OF}")
endmacro()

orvex_define_layer(text LIBRARY orvex_text)
orvex_define_layer(console LIBRARY orvex_console ON text)
# A frame as the display shows it, pixel for pixel, for each device that draws pixels.
orvex_define_layer(picture LIBRARY orvex_picture ON console text)
orvex_define_layer(character LIBRARY orvex_character ON text)
orvex_define_layer(printer LIBRARY orvex_printer ON character text)
orvex_define_layer(screens LIBRARY orvex_screens ON console character printer text)

# platform/ implements the interfaces of console/, character/ and printer/;
# its rooms share one library and stand on each other only as listed.
orvex_define_layer(platform LIBRARY orvex_platform ON console text platform/sound)
orvex_define_layer(platform/sound LIBRARY orvex_platform ON console text)
orvex_define_layer(platform/files LIBRARY orvex_platform ON character text)
orvex_define_layer(platform/printing LIBRARY orvex_platform ON printer text platform platform/files)
orvex_define_layer(platform/fonts LIBRARY orvex_platform ON console text)
orvex_define_layer(platform/terminal/graphics LIBRARY orvex_platform ON console text)
orvex_define_layer(platform/terminal LIBRARY orvex_platform ON console text picture platform platform/sound platform/files
                   platform/terminal/graphics)
orvex_define_layer(platform/window LIBRARY orvex_window ON console text platform platform/sound platform/fonts picture)
# The web page's device, files and printer, with none of the host's own.
orvex_define_layer(platform/browser LIBRARY orvex_browser ON console character printer text picture)

orvex_define_layer(
  app
  LIBRARY orvex_app
  ON screens console character printer text platform platform/sound platform/files platform/printing platform/fonts
     platform/terminal platform/terminal/graphics
  HEADERS_OF platform/window)
# The web page's entry point: the run of app/ on the browser's platform alone.
orvex_define_layer(app/browser ON app screens console character printer text picture platform/browser)

# The layer of a path under src/ (a file, or the path an include names): the
# longest folder of the table it starts with; empty when there is none.
function(orvex_layer_of path result)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  math(EXPR last "${count} - 2")
  set(layer "")
  set(prefix "")
  if(last GREATER_EQUAL 0)
    foreach(index RANGE 0 ${last})
      list(GET parts ${index} part)
      if(prefix STREQUAL "")
        set(prefix "${part}")
      else()
        set(prefix "${prefix}/${part}")
      endif()
      if(prefix IN_LIST ORVEX_LAYERS)
        set(layer "${prefix}")
      endif()
    endforeach()
  endif()
  set(${result} "${layer}" PARENT_SCOPE)
endfunction()
