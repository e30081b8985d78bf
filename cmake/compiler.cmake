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
    # Relative paths let checkouts in different folders share one cache. A precompiled header hides the
    # macros and the time from the cache, which the sources do not depend on.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Most of a source's compile time goes into reading the standard library's, fmt's and glm's headers again:
# a target reads them once, precompiled. gcc's precompiled headers are kept to gcc, which the cache knows.
option(NOCKPOINT_PRECOMPILE "Precompile the headers that most sources include" ON)
set(NOCKPOINT_COMMON_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <set>
    <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Precompiles the common headers, and `ARGN`'s, for `target`; or takes those of the target `REUSE` names.
function(nockpoint_precompile target)
    cmake_parse_arguments(PARSE_ARGV 1 pch "" "REUSE" "")
    if(NOT NOCKPOINT_PRECOMPILE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    if(pch_REUSE)
        target_precompile_headers(${target} REUSE_FROM ${pch_REUSE})
    else()
        target_precompile_headers(${target} PRIVATE ${NOCKPOINT_COMMON_HEADERS} ${pch_UNPARSED_ARGUMENTS})
    endif()
    # Precompiled, the standard library's inlined string code no longer counts as a system header's, and
    # gcc 12 reports its own false bounds in it.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
endfunction()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
