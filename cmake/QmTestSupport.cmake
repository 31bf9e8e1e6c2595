# The shared test helpers (servers on 127.0.0.1, fixture builders): every .cpp of tests/support
# but the GoogleTest entry point. Used by the tests and by the benchmarks, so it is defined
# whenever either is built.
include_guard(GLOBAL)
find_package(GTest REQUIRED)

file(GLOB QM_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp ${CMAKE_SOURCE_DIR}/tests/support/*.h)
list(REMOVE_ITEM QM_TEST_SUPPORT ${CMAKE_SOURCE_DIR}/tests/support/gtest_main.cpp)
add_library(qm_test_support STATIC ${QM_TEST_SUPPORT} ${CMAKE_SOURCE_DIR}/tests/support/empty.cpp)
target_include_directories(qm_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(qm_test_support PUBLIC quillmere_core Qt5::Test GTest::gtest)
# The tiny model folders of tests/support are written through the model-folder writer.
target_link_libraries(qm_test_support PUBLIC qm_marian_writer)
