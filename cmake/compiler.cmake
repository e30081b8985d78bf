set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(NOCKPOINT_WERROR "Treat warnings as errors" OFF)
set(NOCKPOINT_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
option(NOCKPOINT_FUZZ "Build the fuzzers of tests/fuzz, with clang" OFF)

# Designated initialisers leave members to their defaults on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
# Fused multiply-add would make seeded results differ from one processor to the next.
add_compile_options(-ffp-contract=off)

if(NOCKPOINT_WERROR)
    add_compile_options(-Werror)
endif()

if(NOCKPOINT_SANITIZE)
    add_compile_options(-fsanitize=${NOCKPOINT_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${NOCKPOINT_SANITIZE})
endif()

if(NOCKPOINT_FUZZ)
    # Everything the fuzzers reach reports its coverage; only the fuzzers themselves take the fuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let checkouts in different folders share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
