# The Windows program runs elevated from wherever it was unpacked (a
# Downloads folder), and the loader looks for a static import that is not a
# Known DLL in the program's folder first. So the system libraries below are
# loaded at their first call instead (delay-loaded): by then the program has
# limited the library search to the system folder (system/system_early_win32.cpp).
# The common controls stay static: the manifest's side-by-side assembly says
# where they come from.
#
# A delay-import library (dlltool --output-delaylib) is made at configure time
# from mingw-w64's import library of the same name, for every function that
# one has; mingw-w64's C runtime has the helper that loads them.
set(WAVENEST_DELAY_LOADED uxtheme version oleacc crypt32)

if(NOT CMAKE_DLLTOOL OR NOT CMAKE_NM)
  message(FATAL_ERROR "The delay-loaded libraries need the toolchain's dlltool and nm")
endif()

# The functions mingw-w64's import library of `dll` (a name such as
# "version") has, in `out_var`; its path in WAVENEST_IMPORT_LIBRARY_<dll>.
function(wavenest_dll_functions dll out_var)
  find_library(WAVENEST_IMPORT_LIBRARY_${dll} NAMES lib${dll}.a)
  if(NOT WAVENEST_IMPORT_LIBRARY_${dll})
    message(FATAL_ERROR "No import library for ${dll}.dll")
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${WAVENEST_IMPORT_LIBRARY_${dll}})
  execute_process(COMMAND ${CMAKE_NM} --defined-only ${WAVENEST_IMPORT_LIBRARY_${dll}}
    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  # Each function has a thunk (a text symbol) besides its __imp_ pointer;
  # data has the pointer alone and cannot be delay-loaded.
  string(REGEX MATCHALL " T [A-Za-z_][A-Za-z0-9_@]*" thunks "${symbols}")
  list(TRANSFORM thunks REPLACE "^ T " "")
  list(REMOVE_DUPLICATES thunks)
  if(NOT thunks)
    message(FATAL_ERROR "${WAVENEST_IMPORT_LIBRARY_${dll}} names no function")
  endif()
  set(${out_var} ${thunks} PARENT_SCOPE)
endfunction()

# The module definition file `def` of a library `dll` that exports the
# remaining arguments ("name" or "name = forward").
function(wavenest_write_def def dll)
  list(JOIN ARGN "\n  " exports)
  file(CONFIGURE OUTPUT ${def} CONTENT "LIBRARY ${dll}.dll\nEXPORTS\n  ${exports}\n" @ONLY)
endfunction()

foreach(dll IN LISTS WAVENEST_DELAY_LOADED)
  wavenest_dll_functions(${dll} functions)
  set(folder ${CMAKE_BINARY_DIR}/delay-load)
  wavenest_write_def(${folder}/${dll}.def ${dll} ${functions})
  set(WAVENEST_DELAY_IMPORT_${dll} ${folder}/lib${dll}-delay.a)
  execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${folder}/${dll}.def
    --output-delaylib ${WAVENEST_DELAY_IMPORT_${dll}} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# `var` (a list of libraries to link) with each delay-loaded library's own
# import library ("-lversion", "version") replaced by its delay-import library.
function(wavenest_delay_load var)
  set(libraries)
  foreach(item IN LISTS ${var})
    string(REGEX REPLACE "^-l" "" name "${item}")
    string(TOLOWER "${name}" name)
    if(name IN_LIST WAVENEST_DELAY_LOADED)
      list(APPEND libraries ${WAVENEST_DELAY_IMPORT_${name}})
    else()
      list(APPEND libraries ${item})
    endif()
  endforeach()
  set(${var} ${libraries} PARENT_SCOPE)
endfunction()
