# Run after a test executable is linked (cmake -P): lists its GoogleTest
# suites and writes OUT, a CTest file with one test per suite, named
# <PREFIX>.<suite>, that runs the executable filtered to that suite. One
# process per suite rather than per test: on a machine where starting a
# sanitized process costs a second, the per-test processes were most of the
# test time. Variables: EXE, OUT, PREFIX, TIMEOUT (seconds for the listing).
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT ${TIMEOUT})
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}${errors}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
foreach(line IN LISTS lines)
  # Suites start at the first column and end with '.'; a typed or
  # parameterised suite carries a comment after it.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND text "add_test([=[${PREFIX}.${suite}]=] [=[${EXE}]=] [=[--gtest_filter=${suite}.*]=])\n"
                       "set_tests_properties([=[${PREFIX}.${suite}]=] PROPERTIES ENVIRONMENT \"\${ZYL_TEST_ENV}\")\n")
  endif()
endforeach()
if(text STREQUAL "")
  message(FATAL_ERROR "${EXE} lists no test")
endif()
file(WRITE "${OUT}" "${text}")
