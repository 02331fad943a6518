# cmake -DCXX=... -DSTD=... -DINCLUDE=... -DSRC=... [-DCASE=...] [-DEXPECT=regex] -P ExpectCompileError.cmake
# Without CASE the source must compile. With it, the compile must fail and its errors must match
# EXPECT: a failure for any other reason (a bad include path, say) proves nothing.
set(args ${STD} -fsyntax-only -I${INCLUDE} ${SRC})
if(CASE)
  list(APPEND args -D${CASE})
endif()
execute_process(COMMAND ${CXX} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT CASE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the correct calls do not compile:\n${out}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "${CASE} compiled: the bus let the misuse through")
elseif(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "${CASE} failed, but not on the bus's check (${EXPECT}):\n${out}")
endif()
