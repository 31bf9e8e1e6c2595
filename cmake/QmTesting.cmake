# Test helpers shared by every folder under tests/ (and by the benchmarks, which also build
# without the tests).
include(${CMAKE_CURRENT_LIST_DIR}/QmTestSupport.cmake)
include(GoogleTest)

add_library(qm_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/gtest_main.cpp)
target_link_libraries(qm_test_main PUBLIC qm_test_support quillmere_core GTest::gtest GTest::gmock)

# Registers a test program with CTest: offscreen Qt, a time-out (300 s unless given), labels.
function(qm_register_test name timeout labels)
  target_compile_definitions(${name} PRIVATE QM_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(NOT timeout)
    set(timeout 300)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# qm_add_gtest(NAME sources... [LABELS l1 l2]) : a GoogleTest program run through CTest.
# Labels: "hostile" tests also run under ASan+UBSan, "threaded" ones under TSan.
function(qm_add_gtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE qm_test_main quillmere_core GTest::gtest GTest::gmock Qt5::Test)
  qm_register_test(${name} "${ARG_TIMEOUT}" "${ARG_LABELS}")
endfunction()

# qm_add_qtest(NAME sources... LINK library [LABELS ...]) : a QtTest program for widgets,
# offscreen, linking the library it tests (quillmere_kit or quillmere_ui).
function(qm_add_qtest name)
  cmake_parse_arguments(ARG "" "TIMEOUT;LINK" "LABELS" ${ARGN})
  if(NOT ARG_LINK)
    message(FATAL_ERROR "qm_add_qtest(${name}): name the library it tests with LINK")
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE qm_test_support ${ARG_LINK} Qt5::Test)
  qm_register_test(${name} "${ARG_TIMEOUT}" "${ARG_LABELS}")
endfunction()

