# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads),
# linked statically so that the executables run under Wine as they are.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# More trees of Windows libraries built here (the cached wxMSW of
# scripts/build-windows): searched like the system's own.
set(WAVENEST_WINDOWS_ROOTS "" CACHE STRING "More folders with Windows headers and libraries")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${WAVENEST_WINDOWS_ROOTS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# GCC 12 reports impossible overlaps in inlined std::string concatenation
# (GCC bug 105329); the warning says nothing about our code.
add_compile_options(-Wno-restrict)
