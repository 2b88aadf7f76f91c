# Cross build for 64-bit Windows with Debian's MinGW-w64 (package g++-mingw-w64-x86-64):
#   cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The window's build (preset windows-window) starts from Qt's own qt.toolchain.cmake, which loads
# this file (QT_CHAINLOAD_TOOLCHAIN_FILE) with TABLEAU_MINGW_SHARED_RUNTIME on.
# The programs run on Linux under Wine (package wine), which CTest uses as the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
# The POSIX thread model: GCC 12's default win32 model has no std::thread nor std::mutex.
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static run-time libraries: the .exe files run without MinGW's DLLs beside them. Not for the
# programs linked with Qt's DLLs, which use the shared C++ run-time: one program, one run-time
# (its heap, its exceptions), libstdc++-6.dll beside them.
# No link time in the programs' headers: built twice from one commit, they are the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,--no-insert-timestamp)
if(NOT TABLEAU_MINGW_SHARED_RUNTIME)
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -static")
endif()

find_program(TABLEAU_WINE NAMES wine)
# WORKAROUND: Debian's 64-bit Wine loader is a program at the fixed address 0x7d000000, run
# without Wine's preloader, so the kernel may start its heap anywhere in the gigabyte above it.
# About one start in several thousand, that heap covers 0x7ffe0000, where every Wine process maps
# the system's shared data page: the process then exits with status 1 before the program runs,
# and the only message ("failed to map the shared user data") is hidden by WINEDEBUG=-all.
# Started without address randomization (setarch -R, util-linux), the heap follows the loader.
find_program(TABLEAU_SETARCH NAMES setarch)
if(TABLEAU_WINE_RUNNER)
    # The window's build: its runner, which starts Wine as below (scripts/wine-test-runner.sh).
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TABLEAU_WINE_RUNNER})
elseif(TABLEAU_WINE AND TABLEAU_SETARCH)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TABLEAU_SETARCH} -R ${TABLEAU_WINE})
elseif(TABLEAU_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TABLEAU_WINE})
endif()
