# Delay-import libraries for the Windows build: a system library linked through one is not loaded
# when the program starts but at the first call of one of its functions. The commands that draw
# nothing then start without the window's libraries (under Wine user32 and gdi32 alone take a
# twentieth of a second to load), and `render` loads them on the thread that readies its canvas.
#
# tovrin_delay_imports(<out-var> <dll>...) makes lib<dll>_delay.a for each named system library
# from the toolchain's own import library (every function it names) and sets <out-var> to them,
# followed by the library that loads them (delayimp). Link them before anything that pulls in the
# ordinary import libraries: the first library that defines a function's import wins.

function(tovrin_delay_imports out)
  if(NOT CMAKE_DLLTOOL OR NOT CMAKE_NM)
    message(FATAL_ERROR "The Windows build needs the toolchain's dlltool and nm")
  endif()
  set(dir ${CMAKE_BINARY_DIR}/delay-imports)
  file(MAKE_DIRECTORY ${dir})
  set(libs)
  foreach(dll IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${dll}.a
                    OUTPUT_VARIABLE implib OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT EXISTS "${implib}")
      message(FATAL_ERROR "No import library lib${dll}.a in the toolchain")
    endif()
    execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${implib}
                    OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
    string(REGEX MATCHALL "__imp_[A-Za-z0-9_]+" names "${symbols}")
    list(REMOVE_DUPLICATES names)
    list(TRANSFORM names REPLACE "^__imp_" "")
    if(NOT rc EQUAL 0 OR NOT names)
      message(FATAL_ERROR "Could not read the functions of ${implib}")
    endif()
    list(JOIN names "\n" exports)
    file(WRITE ${dir}/${dll}.def.new "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
    # Rewritten only when it changes, so that a new configure does not relink everything.
    file(COPY_FILE ${dir}/${dll}.def.new ${dir}/${dll}.def ONLY_IF_DIFFERENT)
    file(REMOVE ${dir}/${dll}.def.new)
    if(NOT EXISTS ${dir}/lib${dll}_delay.a OR ${dir}/${dll}.def IS_NEWER_THAN ${dir}/lib${dll}_delay.a)
      execute_process(COMMAND ${CMAKE_DLLTOOL} -d ${dir}/${dll}.def -y ${dir}/lib${dll}_delay.a
                      RESULT_VARIABLE rc ERROR_VARIABLE err)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "dlltool could not make the delay-import library of ${dll}: ${err}")
      endif()
    endif()
    list(APPEND libs ${dir}/lib${dll}_delay.a)
  endforeach()
  set(${out} ${libs} delayimp PARENT_SCOPE)
endfunction()
