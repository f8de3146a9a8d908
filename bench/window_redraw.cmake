# A redraw of a 1,000,000-entity drawing in the window against the drawing pass alone.
if(TOVRIN_WITH_QT)
  add_executable(bench_window_redraw ${CMAKE_CURRENT_LIST_DIR}/window_redraw_bench.cpp)
  target_link_libraries(bench_window_redraw PRIVATE tovrin_app tovrin_drawing_generator)
endif()

# Where the upper halves of the AVX registers are left in use during a picture.
if(TOVRIN_WITH_QT)
  add_executable(upper_state_probe ${CMAKE_CURRENT_LIST_DIR}/upper_state_probe.cpp)
  target_link_libraries(upper_state_probe PRIVATE tovrin_qt)
endif()

# The drawing pass and the marks at the fit view and zoomed 10x against a QPainter floor.
if(TOVRIN_WITH_QT)
  add_executable(bench_draw ${CMAKE_CURRENT_LIST_DIR}/draw_bench.cpp)
  target_link_libraries(bench_draw PRIVATE tovrin_qt tovrin_drawing_generator)
endif()
# How soon a held Esc stops each kind of redraw in the window, on 10,000,000 entities.
if(TOVRIN_WITH_QT)
  add_executable(bench_esc ${CMAKE_CURRENT_LIST_DIR}/esc_bench.cpp)
  target_link_libraries(bench_esc PRIVATE tovrin_app tovrin_drawing_generator)
endif()
