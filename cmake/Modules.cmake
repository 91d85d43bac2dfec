# Every folder of engine/ and game/ is compiled from its sources as they are found, so adding a
# file needs no CMake change. The engine is one library, the game another that links it.
function(pp_glob_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The source folder as a string for the tests that read files from it (scripts, marker files).
set(PP_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${PP_GENERATED_DIR}/SourceTree.h
  CONTENT "#pragma once\n#define PP_SOURCE_TREE \"${CMAKE_SOURCE_DIR}\"\n" @ONLY)

# Tests: one executable per folder under tests/ that holds .cpp files.
function(pp_add_test_folders root)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp)
  set(dirs)
  foreach(f ${all})
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${d})
    string(REPLACE "/" "_" name "test_${rel}")
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE pp_game pp_testsupport GTest::gtest GTest::gmock)
    add_dependencies(${name} pp_assets)
    pp_reuse_pch(${name} pp_testsupport)
    # The environment list below reaches only its first entry through test discovery, so tests
    # that read source files get the folder from a generated header: an absolute path on the
    # command line would make every test file miss the compiler cache in another clone.
    target_include_directories(${name} PRIVATE ${PP_GENERATED_DIR})
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "PP_ASSETS=${CMAKE_BINARY_DIR}/assets;PP_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()

# Back ends are whole files, chosen here by the build's platform: each line names a file that only
# one platform compiles. Everything else is shared.
set(PP_DESKTOP_ONLY_SOURCES
  engine/app/SdlPlatform.cpp       # SDL window, input, GL context
  engine/storage/Http.cpp          # libcurl
  engine/storage/ThreadedHttpRequest.cpp # requests on worker threads
  engine/render/FreeTypeGlyphs.cpp # FreeType rasteriser
  engine/render/PngWriter.cpp)     # libpng
set(PP_WEB_ONLY_SOURCES
  engine/app/WebPlatform.cpp       # canvas, touch, WebGL 2, the browser's frame callback
  engine/storage/WebHttp.cpp       # the page's fetch
  engine/render/StbGlyphs.cpp      # stb_truetype rasteriser
  engine/render/StbPngWriter.cpp)
function(pp_select_platform_sources var)
  if(EMSCRIPTEN)
    set(drop ${PP_DESKTOP_ONLY_SOURCES})
  else()
    set(drop ${PP_WEB_ONLY_SOURCES})
  endif()
  set(kept)
  foreach(f ${${var}})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    if(NOT rel IN_LIST drop)
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()
