# The reader against a floor of plain parsing on a generated 1,000,000-entity drawing. The
# generator writes code page 932 through iconv, which only the Linux build has.
if(WIN32)
  return()
endif()
add_library(tovrin_drawing_generator STATIC ${CMAKE_CURRENT_LIST_DIR}/drawing_generator.cpp)
target_include_directories(tovrin_drawing_generator PUBLIC ${CMAKE_CURRENT_LIST_DIR})

add_executable(gen_drawing ${CMAKE_CURRENT_LIST_DIR}/gen_drawing.cpp)
target_link_libraries(gen_drawing PRIVATE tovrin_drawing_generator)

# The same drawing as a selection and as a .jww, for comparing the two readers.
add_executable(gen_jww ${CMAKE_CURRENT_LIST_DIR}/gen_jww.cpp ${CMAKE_CURRENT_LIST_DIR}/jww_generator.cpp)
target_link_libraries(gen_jww PRIVATE tovrin_core tovrin_drawing_generator)
target_include_directories(gen_jww PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/data/jww)

add_executable(read_bench ${CMAKE_CURRENT_LIST_DIR}/read_bench.cpp)
target_link_libraries(read_bench PRIVATE tovrin_core tovrin_drawing_generator)

# The view of a drawing zoomed about the middle of its fit view, for `tovrin render --window`.
add_executable(zoomed_window ${CMAKE_CURRENT_LIST_DIR}/zoomed_window.cpp)
target_link_libraries(zoomed_window PRIVATE tovrin_core)
