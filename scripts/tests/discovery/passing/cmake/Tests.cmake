set(LIMIT 300)
function(register name)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT ${LIMIT} ${ARGN})
endfunction()
