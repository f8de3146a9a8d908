# Texts per second through the whole text drawing on QtCanvas, against the same glyphs written in
# one cached font.
if(TOVRIN_WITH_QT)
  add_executable(bench_text ${CMAKE_CURRENT_LIST_DIR}/text_bench.cpp)
  target_link_libraries(bench_text PRIVATE tovrin_qt)
endif()
