# Run after a test program is linked (cmake -P): lists its GoogleTest cases and writes one ctest
# entry per test suite, which runs that suite's cases in one process.
#   TEST_EXECUTABLE  the test program
#   TEST_FOLDER      its folder under tests/, the first part of each entry's name ("app/Suite")
#   CTEST_FILE       the file of add_test() calls to write
#   WORKING_DIR      where the tests run
#   TEST_TIMEOUT     seconds a suite may take
#   LIST_TIMEOUT     seconds the listing may take
#   SCREEN_SUITES    suites that read back what the display server shows, or follow the keyboard
#                    focus (separated by ","): they run alone, since the windows of tests running
#                    beside them would cover theirs or take the focus
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIR}"
  TIMEOUT ${LIST_TIMEOUT}
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n"
                      "${listing}\n${listing_errors}")
endif()

# The listing names a suite on a line of its own ("Suite." or "Prefix/Suite/0.  # TypeParam = ...")
# followed by its cases, indented. A suite whose every case is disabled gets no entry: it would run
# nothing.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(suite AND line MATCHES "^  ([^ ]+)")
    if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_" AND NOT suite MATCHES "(^|/)DISABLED_")
      list(APPEND suites "${suite}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
if(NOT suites)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test")
endif()

string(REPLACE "," ";" screen_suites "${SCREEN_SUITES}")
set(content "# Written by OrvantaListSuites.cmake from ${TEST_EXECUTABLE} --gtest_list_tests\n")
foreach(suite IN LISTS suites)
  set(name "${TEST_FOLDER}/${suite}")
  set(alone "")
  list(FIND screen_suites "${suite}" screen_index)
  if(screen_index GREATER -1)
    set(alone " RUN_SERIAL TRUE")
  endif()
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
    " TIMEOUT ${TEST_TIMEOUT}${alone})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${content}")
