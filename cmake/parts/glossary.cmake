# Built-in glossary: at build time the JSON source becomes one binary image (texts, index and
# the finished term-matcher automaton), which a generated source links into quillmere_core.
# Nothing parses JSON at start-up. The glossary's licence notice goes beside the program.

set(QM_GLOSSARY_SOURCE ${CMAKE_SOURCE_DIR}/data/glossary/terms.json)
set(QM_GLOSSARY_NOTICE ${CMAKE_SOURCE_DIR}/data/glossary/NOTICE.md)
set(QM_GLOSSARY_DIR ${CMAKE_BINARY_DIR}/glossary)
set(QM_GLOSSARY_IMAGE ${QM_GLOSSARY_DIR}/glossary.img)
if(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
  set(QM_PROGRAM_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
else()
  set(QM_PROGRAM_DIR ${CMAKE_BINARY_DIR})
endif()

# The converter is a host tool: built optimised and without the sanitizers of the build,
# since it only runs during the build.
add_executable(qm_glossary_image
  ${CMAKE_SOURCE_DIR}/tools/glossary/make_glossary_image.cpp
  ${CMAKE_SOURCE_DIR}/src/common/glossary/glossary_json.cpp
  ${CMAKE_SOURCE_DIR}/src/common/glossary/image.cpp
  ${CMAKE_SOURCE_DIR}/src/common/glossary/image_builder.cpp
  ${CMAKE_SOURCE_DIR}/src/common/text/lower.cpp)
target_include_directories(qm_glossary_image PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(qm_glossary_image PRIVATE Qt5::Core Boost::json)
set_target_properties(qm_glossary_image PROPERTIES
  COMPILE_OPTIONS "-O2;-Wall;-Wextra;-Wno-unused-parameter"
  LINK_OPTIONS ""
  AUTOMOC OFF
  RUNTIME_OUTPUT_DIRECTORY ${QM_GLOSSARY_DIR})

add_custom_command(
  OUTPUT ${QM_GLOSSARY_IMAGE}
  COMMAND qm_glossary_image ${QM_GLOSSARY_SOURCE} ${QM_GLOSSARY_IMAGE}
  DEPENDS qm_glossary_image ${QM_GLOSSARY_SOURCE}
  COMMENT "Building the glossary image"
  VERBATIM)
add_custom_command(
  OUTPUT ${QM_PROGRAM_DIR}/NOTICE.md
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${QM_GLOSSARY_NOTICE} ${QM_PROGRAM_DIR}/NOTICE.md
  DEPENDS ${QM_GLOSSARY_NOTICE}
  COMMENT "Copying the glossary notice beside the program"
  VERBATIM)
# The image file that is linked in, checked whole: the program checks only its header at
# start-up, so an image damaged after it was made must fail the build here.
set(QM_GLOSSARY_CHECKED ${QM_GLOSSARY_DIR}/glossary.img.checked)
add_custom_command(
  OUTPUT ${QM_GLOSSARY_CHECKED}
  COMMAND qm_glossary_image --check ${QM_GLOSSARY_IMAGE}
  COMMAND ${CMAKE_COMMAND} -E touch ${QM_GLOSSARY_CHECKED}
  DEPENDS qm_glossary_image ${QM_GLOSSARY_IMAGE}
  COMMENT "Checking the glossary image"
  VERBATIM)
add_custom_target(qm_glossary_data DEPENDS ${QM_GLOSSARY_IMAGE} ${QM_GLOSSARY_CHECKED} ${QM_PROGRAM_DIR}/NOTICE.md)

configure_file(${CMAKE_SOURCE_DIR}/tools/glossary/glossary_image.cpp.in
  ${QM_GLOSSARY_DIR}/glossary_image.cpp @ONLY)
set_source_files_properties(${QM_GLOSSARY_DIR}/glossary_image.cpp PROPERTIES
  OBJECT_DEPENDS "${QM_GLOSSARY_IMAGE};${QM_GLOSSARY_CHECKED}"
  SKIP_AUTOMOC ON)
target_sources(quillmere_core PRIVATE ${QM_GLOSSARY_DIR}/glossary_image.cpp)
add_dependencies(quillmere_core qm_glossary_data)
