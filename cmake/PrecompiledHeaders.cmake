# Precompiled headers for the heavy library headers that most files pull in (glm, nlohmann/json,
# spdlog and fmt, and gtest/gmock for the tests). Two headers are built: one for the engine that
# the game, the programs and the benchmarks reuse, one for the tests. Reusing needs the same
# compile flags, so targets with their own flags (fuzzers, other compilers) must not be added.
# Library headers only, in angle brackets: the generated header then reads the same in every
# clone and ccache hits it from another folder. PP_PCH=OFF checks that each file includes what it
# uses.
option(PP_PCH "Precompile the heavy library headers" ON)

# clang's precompiled header is passed as -Xclang arguments whose absolute paths ccache cannot make
# relative, and the header carries its build time: every clang file using it missed the cache in a
# fresh clone (a cold fuzz build each CI run). Without it the clang builds hit from any folder.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(PP_PCH OFF)
endif()

set(PP_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <string> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>
  <nlohmann/json.hpp> <fmt/format.h> <spdlog/spdlog.h>)
set(PP_PCH_TEST_HEADERS ${PP_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# pp_precompile(TARGET HEADERS...): TARGET builds its own precompiled header from HEADERS.
function(pp_precompile target)
  if(PP_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# pp_reuse_pch(TARGET FROM): TARGET compiles against FROM's precompiled header.
function(pp_reuse_pch target from)
  if(PP_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
