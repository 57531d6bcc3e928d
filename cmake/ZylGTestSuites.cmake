# Run after a test executable is linked (cmake -P): lists its GoogleTest
# suites and writes OUT, a CTest file whose tests each run the executable
# filtered to a few whole suites, in listing order, until they hold at least
# BATCH tests: <PREFIX>.<suite> for a suite alone, <PREFIX>.<suite>,<suite>...
# for several (`ctest -R <suite>` finds either). Starting a sanitized process
# that loads the tree's libraries costs most of a second: one process per
# test, then per suite, made that cost most of the test time; a few dozen
# tests per process keep it small and still give `ctest -j` enough pieces.
# A suite whose name ends in "SlowTest" (a few tests of minutes each under
# the sanitizers) gives each of its tests a CTest test of its own,
# <PREFIX>.<suite>.<test>, so that no entry outgrows CTest's timeout.
# Variables: EXE, OUT, PREFIX, TIMEOUT (seconds for the listing), BATCH.
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT ${TIMEOUT})
if(NOT rc EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}${errors}")
endif()
if(NOT BATCH)
  set(BATCH 1)
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(text "")
set(names "")
set(filter "")
set(count 0)
set(slow FALSE)
# Writes the pending batch, if any, as one test.
macro(zyl_gtest_flush)
  if(NOT names STREQUAL "")
    string(APPEND text "add_test([=[${PREFIX}.${names}]=] [=[${EXE}]=] [=[--gtest_filter=${filter}]=])\n"
                       "set_tests_properties([=[${PREFIX}.${names}]=] PROPERTIES ENVIRONMENT \"\${ZYL_TEST_ENV}\")\n")
  endif()
  set(names "")
  set(filter "")
  set(count 0)
endmacro()
foreach(line IN LISTS lines)
  # Suites start at the first column and end with '.'; a typed or
  # parameterised suite carries a comment after it. Their tests follow,
  # indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(count GREATER_EQUAL BATCH OR slow OR suite MATCHES "SlowTest$")
      zyl_gtest_flush()
    endif()
    set(slow FALSE)
    if(suite MATCHES "SlowTest$")
      set(slow TRUE)
    endif()
    if(names STREQUAL "")
      set(names "${suite}")
      set(filter "${suite}.*")
    else()
      string(APPEND names ",${suite}")
      string(APPEND filter ":${suite}.*")
    endif()
  elseif(line MATCHES "^  ([^ ]+)")
    if(slow)
      set(names "${suite}.${CMAKE_MATCH_1}")
      set(filter "${suite}.${CMAKE_MATCH_1}")
      zyl_gtest_flush()
    else()
      math(EXPR count "${count} + 1")
    endif()
  endif()
endforeach()
zyl_gtest_flush()
if(text STREQUAL "")
  message(FATAL_ERROR "${EXE} lists no test")
endif()
file(WRITE "${OUT}" "${text}")
