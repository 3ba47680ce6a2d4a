# Warnings are errors on our own targets only; third-party headers come in as SYSTEM.
function(zb_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
  # g++ 12 reports false overlaps in std::string concatenation at -O3 (its bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Collects the sources of a folder (recursively) so that new files need no edit here.
function(zb_glob out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A library of the given sources (shared where a preset sets BUILD_SHARED_LIBS: the sanitizer
# builds, whose many test programs then link fast), or an interface library while it has none.
# Usage: zb_library(name SOURCES ... PUBLIC_LIBS ... PRIVATE_LIBS ...)
function(zb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;INCLUDES" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    if(ARG_INCLUDES)
      target_include_directories(${name} PUBLIC ${ARG_INCLUDES})
    endif()
    zb_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
    if(ARG_INCLUDES)
      target_include_directories(${name} INTERFACE ${ARG_INCLUDES})
    endif()
  endif()
endfunction()
