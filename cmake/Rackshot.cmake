# Shared compile settings and the helper that turns a source folder into a library.

option(RACKSHOT_SHARED_MODULES "Build the game's modules as shared libraries" OFF)
if(RACKSHOT_SHARED_MODULES)
  set(RACKSHOT_MODULE_KIND SHARED)
else()
  set(RACKSHOT_MODULE_KIND STATIC)
endif()

add_library(rackshot_options INTERFACE)
target_compile_options(rackshot_options INTERFACE -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor)
# GCC 12 reports overlaps inside std::string's own copies at -O3 that cannot happen (its bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(rackshot_options INTERFACE -Wno-restrict)
endif()
if(RACKSHOT_WERROR)
  target_compile_options(rackshot_options INTERFACE -Werror)
endif()
if(RACKSHOT_SANITIZE)
  target_compile_options(rackshot_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(rackshot_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(rackshot_options INTERFACE GLM_ENABLE_EXPERIMENTAL)

# rackshot_module(<target> <folder> [DEPS targets...] [EXCLUDE subfolders...])
# Every .cpp below <folder> goes into one library whose include root is the project root; the .cpp files of the
# excluded subfolders (which are modules of their own) are left out. The libraries are static unless
# RACKSHOT_SHARED_MODULES is set: the test build links them shared, so that its many test programs do not each
# carry a copy of the whole game.
function(rackshot_module target folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  foreach(excluded ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${folder}/${excluded}/")
  endforeach()
  if(sources)
    add_library(${target} ${RACKSHOT_MODULE_KIND} ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC rackshot_options ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${target} INTERFACE rackshot_options ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY RACKSHOT_MODULES ${target})
endfunction()
