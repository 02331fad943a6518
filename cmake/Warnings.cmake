# Applied per target so third-party headers stay quiet.
function(inkblade_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
endfunction()
