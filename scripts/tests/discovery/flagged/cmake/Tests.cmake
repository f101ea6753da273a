function(register name)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
