# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads); built programs run
# through Wine, which lets ctest and test discovery execute them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(FERRO_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${FERRO_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FERRO_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${FERRO_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${FERRO_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static runtime: Wine never has to find libstdc++, libgcc or winpthread DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
