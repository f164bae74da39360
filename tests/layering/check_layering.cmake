# SPDX-License-Identifier: GPL-3.0-or-later
# Builds each probe of CASES ("target|layer|message"): a probe with a message must fail to
# compile and say it; one without must compile. The probes are separated by "@".
cmake_policy(SET CMP0007 NEW)  # a probe that must compile has an empty message
string(REPLACE "@" ";" probes "${CASES}")
foreach(probe ${probes})
  string(REPLACE "|" ";" fields "${probe}")
  list(GET fields 0 target)
  list(GET fields 2 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${target}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${target} should compile:\n${out}")
    endif()
  elseif(status EQUAL 0)
    message(FATAL_ERROR "${target} compiled: the layer does not hold")
  else()
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${target} failed, but not with \"${expected}\":\n${out}")
    endif()
  endif()
  message(STATUS "${target}: as expected")
endforeach()
