# The Windows twins of bench_draw, bench_text and bench_window_redraw, run under Wine by
# bench/windows_report beside the Linux build's.
if(WIN32)
  add_executable(bench_draw_gdi ${CMAKE_CURRENT_LIST_DIR}/gdi_draw_bench.cpp)
  target_include_directories(bench_draw_gdi PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(bench_draw_gdi PRIVATE tovrin_win32)
  add_executable(bench_window_gdi ${CMAKE_CURRENT_LIST_DIR}/gdi_window_bench.cpp)
  target_include_directories(bench_window_gdi PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(bench_window_gdi PRIVATE tovrin_win32)
endif()
