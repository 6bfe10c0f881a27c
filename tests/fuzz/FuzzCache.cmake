# Initial cache of the fuzz configuration: clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer over all of the project's code, so the fuzzers see coverage
# and faults in the logic they drive, not only in their own files.
#   cmake -C tests/fuzz/FuzzCache.cmake -S . -B build/fuzz -G Ninja
#   cmake --build build/fuzz --target quorvel_fuzzers
# Needs Debian's clang and libclang-rt-14-dev (libFuzzer and the sanitizer runtimes).
set(CMAKE_C_COMPILER clang CACHE STRING "")
set(CMAKE_CXX_COMPILER clang++ CACHE STRING "")
set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "")
set(QUORVEL_FUZZ ON CACHE BOOL "")
# The project's compiler is g++; clang's extra warnings on the rest of the tree are shown,
# not made errors here. The fuzzers' own files stay warning-free (tests/fuzz).
set(QUORVEL_WERROR OFF CACHE BOOL "")
set(quorvel_fuzz_flags
    "-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer")
set(CMAKE_C_FLAGS "${quorvel_fuzz_flags}" CACHE STRING "")
set(CMAKE_CXX_FLAGS "${quorvel_fuzz_flags}" CACHE STRING "")
# Optimised a little for speed, with asserts and debug information kept.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g" CACHE STRING "")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g" CACHE STRING "")
set(CMAKE_EXE_LINKER_FLAGS "-fsanitize=address,undefined" CACHE STRING "")
