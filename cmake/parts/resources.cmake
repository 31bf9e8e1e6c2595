# The generator of the built-in pictures. Not part of the default build: run it by hand
# (cmake --build DIR --target qm_make_images && DIR/qm_make_images src/resource/images)
# when the art changes, and commit the two pictures.
add_executable(qm_make_images EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/images/make_images.cpp)
target_link_libraries(qm_make_images PRIVATE Qt5::Gui)
