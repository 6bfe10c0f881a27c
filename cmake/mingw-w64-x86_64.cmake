# Cross-compiles the Windows program with the posix-thread mingw-w64 compiler
# (std::thread and std::mutex need it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# A missing cross tool stops here with the Debian package that provides it (the leading
# space keeps CMake from wrapping the line).
find_program(QUORVEL_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT QUORVEL_MINGW_CXX)
    message(FATAL_ERROR " x86_64-w64-mingw32-g++-posix not found: install the Debian package g++-mingw-w64-x86-64-posix (tools/setup.sh does)")
endif()
find_program(QUORVEL_MINGW_WINDRES x86_64-w64-mingw32-windres)
if(NOT QUORVEL_MINGW_WINDRES)
    message(FATAL_ERROR " x86_64-w64-mingw32-windres not found: install the Debian package binutils-mingw-w64-x86-64 (tools/setup.sh does)")
endif()

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
