# The core never reaches up: no core source may include a Widgets or Svg header, nor a header of
# the kit, the shell, the shared widgets or the pages. Without Widgets on its link line the core
# already fails on <QWidget>; this check also catches <QtWidgets/QWidget> (whose folder the Qt
# include root makes visible) and quoted includes of the higher libraries. It runs on every build.
get_target_property(QM_WIDGETS_INCLUDES Qt5::Widgets INTERFACE_INCLUDE_DIRECTORIES)
get_target_property(QM_SVG_INCLUDES Qt5::Svg INTERFACE_INCLUDE_DIRECTORIES)
set(QM_UPPER_HEADER_DIRS)
foreach(dir IN LISTS QM_WIDGETS_INCLUDES QM_SVG_INCLUDES)
  if(dir MATCHES "/Qt(Widgets|Svg)$")
    list(APPEND QM_UPPER_HEADER_DIRS ${dir})
  endif()
endforeach()
string(REPLACE ";" "|" QM_UPPER_HEADER_DIRS_ARG "${QM_UPPER_HEADER_DIRS}")
add_custom_target(qm_core_layer_check ALL
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} "-DHEADER_DIRS=${QM_UPPER_HEADER_DIRS_ARG}"
          -P ${CMAKE_SOURCE_DIR}/cmake/check_core_layer.cmake
  COMMENT "Checking that the core includes no widget header"
  VERBATIM)
add_dependencies(quillmere_core qm_core_layer_check)
