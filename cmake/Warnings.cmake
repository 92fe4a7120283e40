# The warnings every target of the project is built with. They are errors
# only where asked for (the presets, and so the CI); a plain build by a
# packager or a player shows them and goes on.

add_library(orvex_warnings INTERFACE)
target_compile_options(orvex_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                                -Wno-sign-conversion)
if(ORVEX_WARNINGS_AS_ERRORS)
  target_compile_options(orvex_warnings INTERFACE -Werror)
endif()

# At -O3, GCC 12 inlines std::string's own copies deeply enough to report
# overlaps that cannot happen (a known false -Wrestrict in its headers, not in
# our code). That one diagnostic is off for GCC where -O3 is used; every other
# warning stays.
function(orvex_uses_o3 config result)
  string(TOUPPER "${config}" upper)
  if(" ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}} " MATCHES " -O3 ")
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config)
    foreach(config IN LISTS CMAKE_CONFIGURATION_TYPES)
      orvex_uses_o3("${config}" o3)
      if(o3)
        target_compile_options(orvex_warnings INTERFACE $<$<CONFIG:${config}>:-Wno-restrict>)
      endif()
    endforeach()
  else()
    orvex_uses_o3("${CMAKE_BUILD_TYPE}" o3)
    if(o3)
      target_compile_options(orvex_warnings INTERFACE -Wno-restrict)
    endif()
  endif()
endif()
