# cmake -DROOT=<source dir> -P NoParentIncludes.cmake
# An include climbing out of its folder ("../level/X.h") reaches past the per-library include
# roots, so the source tree has none.
set(found "")
foreach(dir engine sdk game app)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.[/\\\\]")
    foreach(l ${lines})
      file(RELATIVE_PATH rel ${ROOT} ${f})
      string(APPEND found "\n  ${rel}: ${l}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Includes through a parent folder:${found}")
endif()
message(STATUS "No include goes through a parent folder")
