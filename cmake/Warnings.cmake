# Off for people building the game; scripts/test.sh and CI turn it on.
option(INKBLADE_WERROR "Treat warnings in the project's own code as errors" OFF)

# Applied per target so third-party headers stay quiet (and -Werror never reaches them).
function(inkblade_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
                         $<$<BOOL:${INKBLADE_WERROR}>:-Werror>)
endfunction()
