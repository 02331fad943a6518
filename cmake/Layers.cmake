# Libraries that keep their direction. No target has the source root as an include directory:
# each library gets an include root of its own under the build tree holding one link, to its own
# folder under the folder's own path (build/include/engine_core/engine/core -> engine/core).
# Include roots reach a library only through target_link_libraries, so a header of a library it
# does not link is simply not found, with include spellings unchanged ("engine/core/App.h").

# Sets ${out} to an include root named ${name} that shows only ${dir} of the source tree.
function(inkblade_include_view out name dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${rel} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${dir} ${root}/${rel} RESULT failed SYMBOLIC)
  if(failed)
    # Still builds, but every header is reachable again; the layering tests then fail.
    message(WARNING "No symbolic link for ${rel} (${failed}): include direction is not enforced")
    set(root ${PROJECT_SOURCE_DIR})
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# One library per layer folder; sources are globbed so adding a file needs no CMake edit. USES
# names the libraries it may include and links to; a folder with headers only is an interface
# library.
function(inkblade_layer target dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "USES")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  inkblade_include_view(root ${target} ${dir})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    set(scope PUBLIC)
    inkblade_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${root})
  if(arg_USES)
    target_link_libraries(${target} ${scope} ${arg_USES})
  endif()
endfunction()

# A test that compiles a file holding only `#include "${header}"` with the include directories
# that ${target}'s own sources get. EXPECT SEEN: it must compile; EXPECT HIDDEN: it must fail on
# that very header not being found (any other error does not count as the rule holding).
function(inkblade_include_probe target header expect)
  string(MAKE_C_IDENTIFIER "${target}_${header}" id)
  set(src ${PROJECT_BINARY_DIR}/include_probes/${id}.cpp)
  file(WRITE ${src} "#include \"${header}\"\n")
  get_target_property(type ${target} TYPE)
  set(prop INCLUDE_DIRECTORIES)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(prop INTERFACE_INCLUDE_DIRECTORIES)
  endif()
  set(name "layering.${target}.${expect}.${header}")
  add_test(NAME ${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only ${src}
            "-I$<JOIN:$<TARGET_PROPERTY:${target},${prop}>,;-I>"
    COMMAND_EXPAND_LISTS)
  if(expect STREQUAL "HIDDEN")
    string(REPLACE "." "\\." h "${header}")
    # gcc: "X.h: No such file or directory"; clang: "'X.h' file not found".
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${h}: No such file;'${h}' file not found")
  elseif(NOT expect STREQUAL "SEEN")
    message(FATAL_ERROR "inkblade_include_probe: EXPECT is SEEN or HIDDEN, not ${expect}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 60)
endfunction()

# Each header, the libraries that must see it and those that must not: a pair per rule, so a
# hidden header is known to exist and compile where it belongs.
function(inkblade_include_rule header)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SEEN_BY;HIDDEN_FROM")
  foreach(t ${arg_SEEN_BY})
    inkblade_include_probe(${t} ${header} SEEN)
  endforeach()
  foreach(t ${arg_HIDDEN_FROM})
    inkblade_include_probe(${t} ${header} HIDDEN)
  endforeach()
endfunction()

# Stops the configure step when ${target} links one of our libraries other than those in ARGN,
# so an order written once cannot be broken from another CMakeLists.txt (a cycle, or the engine
# reaching up into the game). Checked once the whole tree is configured.
function(inkblade_check_links target)
  string(REPLACE ";" " " allowed "${ARGN}")
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _inkblade_check_links ${target} ${allowed})")
endfunction()

function(_inkblade_check_links target)
  get_target_property(type ${target} TYPE)
  set(prop LINK_LIBRARIES)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(prop INTERFACE_LINK_LIBRARIES)
  endif()
  get_target_property(links ${target} ${prop})
  if(NOT links)
    return()
  endif()
  foreach(link ${links})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(link MATCHES "^(engine|game|sdk|app)(_|$)" AND NOT link IN_LIST ARGN)
      set(may "${ARGN}")
      if(NOT may)
        set(may "none")
      endif()
      message(FATAL_ERROR "${target} may not link ${link}; of our libraries it may link: ${may}")
    endif()
  endforeach()
endfunction()
