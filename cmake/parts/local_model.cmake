# The writer of random model folders, shared by the local model's tests and benchmark, and a
# small program around it for trying the local back end without a download.
add_library(qm_marian_writer STATIC
  ${CMAKE_SOURCE_DIR}/tools/make_tiny_marian/marian_folder_writer.cpp
  ${CMAKE_SOURCE_DIR}/tools/make_tiny_marian/marian_folder_writer.h)
target_include_directories(qm_marian_writer PUBLIC ${CMAKE_SOURCE_DIR}/tools/make_tiny_marian)
target_link_libraries(qm_marian_writer PUBLIC Qt5::Core PkgConfig::SENTENCEPIECE)

add_executable(make_tiny_marian ${CMAKE_SOURCE_DIR}/tools/make_tiny_marian/main.cpp)
target_link_libraries(make_tiny_marian PRIVATE qm_marian_writer)
