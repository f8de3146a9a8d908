# libFuzzer targets, one per fuzz/*_fuzz.cpp; configure with clang and -DTOVRIN_FUZZ=ON
# (fuzz/run does this). The core is built with coverage instrumentation for them.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "TOVRIN_FUZZ needs clang (CXX=clang++)")
endif()
target_compile_options(tovrin_core PRIVATE -fsanitize=fuzzer-no-link)
file(GLOB TOVRIN_FUZZERS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(src ${TOVRIN_FUZZERS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE tovrin_core)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()
