# The standard headers nearly every file of the game includes, parsed once per target instead of
# once per file: they were more than half of a file's compile time in the sanitizer build, which
# every CI run compiles from scratch.
#
# GCC only, and only unoptimised: GCC 12 does not carry the standard library's own
# "#pragma GCC diagnostic" lines into a precompiled header, so an optimised build would report
# the library's known false alarms (-Warray-bounds in char_traits.h) as errors. An unoptimised
# build runs no such checks. The browser build compiles as before, which also keeps a file that
# forgets an include from passing unnoticed.
option(POBBIN_PCH "Precompile the common standard headers (GCC, unoptimised builds)" ON)

set(POBBIN_PCH_HEADERS ${CMAKE_CURRENT_LIST_DIR}/pch/StandardHeaders.hpp)
set(POBBIN_PCH_ACTIVE OFF)
if(POBBIN_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(POBBIN_PCH_ACTIVE ON)
endif()

function(pobbin_precompile target)
  if(POBBIN_PCH_ACTIVE)
    target_precompile_headers(${target} PRIVATE ${POBBIN_PCH_HEADERS})
  endif()
endfunction()

# ccache caches files built with a precompiled header only when told it may.
if(POBBIN_PCH_ACTIVE AND CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()
