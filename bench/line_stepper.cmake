# The thin-line stepper of QtCanvas against QPainter's own one-pixel lines on the same image.
if(TOVRIN_WITH_QT)
  add_executable(bench_line_stepper ${CMAKE_CURRENT_LIST_DIR}/line_stepper_bench.cpp)
  target_link_libraries(bench_line_stepper PRIVATE tovrin_qt)
endif()
