# Off for people building the game; scripts/test.sh and CI turn it on.
option(INKBLADE_WERROR "Treat warnings in the project's own code as errors" OFF)

# Applied per target so third-party headers stay quiet (and -Werror never reaches them).
function(inkblade_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
                         $<$<BOOL:${INKBLADE_WERROR}>:-Werror>)
endfunction()

# One library per layer folder; sources are globbed so adding a file needs no CMake edit.
function(inkblade_layer target dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  inkblade_warnings(${target})
endfunction()
