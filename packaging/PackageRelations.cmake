cmake_policy(SET CMP0057 NEW) # if(IN_LIST), in the script that cpack reads

# Read by cpack when it makes the package. The program's own libraries are
# what the package Depends on; the window module is loaded only for the
# window, so its libraries (SDL2 among them) are only Recommends: a player in
# a terminal needs none of them.

# The packages that provide the libraries `file` links, as dpkg-shlibdeps names them.
function(orvex_library_packages out file)
  set(work "${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps-${out}")
  file(MAKE_DIRECTORY "${work}/debian")
  file(WRITE "${work}/debian/control" "")
  execute_process(COMMAND dpkg-shlibdeps -O "-e${file}" WORKING_DIRECTORY "${work}"
                  OUTPUT_VARIABLE found ERROR_VARIABLE why RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-shlibdeps cannot tell what ${file} needs: ${why}")
  endif()
  string(REGEX REPLACE "^shlibs:Depends=" "" found "${found}")
  string(STRIP "${found}" found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The relations of `relations` ("a (>= 1), b | c") whose first package `among` does not name.
function(orvex_relations_not_in out relations among)
  string(REPLACE ", " ";" relations "${relations}")
  string(REPLACE ", " ";" among "${among}")
  set(names "")
  foreach(relation IN LISTS among)
    string(REGEX REPLACE "^([^ ,|]+).*" "\\1" name "${relation}")
    list(APPEND names "${name}")
  endforeach()
  set(kept "")
  foreach(relation IN LISTS relations)
    string(REGEX REPLACE "^([^ ,|]+).*" "\\1" name "${relation}")
    if(NOT name IN_LIST names)
      list(APPEND kept "${relation}")
    endif()
  endforeach()
  list(JOIN kept ", " kept)
  set(${out} "${kept}" PARENT_SCOPE)
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
  orvex_library_packages(program "${CPACK_ORVEX_PROGRAM}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${program}, ${CPACK_ORVEX_DEPENDS}")
  set(recommends "${CPACK_ORVEX_RECOMMENDS}")
  if(EXISTS "${CPACK_ORVEX_WINDOW_MODULE}")
    orvex_library_packages(module "${CPACK_ORVEX_WINDOW_MODULE}")
    orvex_relations_not_in(module "${module}" "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
    if(module)
      set(recommends "${module}, ${recommends}")
    endif()
  endif()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommends}")
endif()
