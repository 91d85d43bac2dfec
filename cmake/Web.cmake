# The browser build (Emscripten): the same engine and game, with the browser's back ends in place
# of the desktop's. Header-only libraries come from Debian's headers through a folder of links (the
# system include folder itself would shadow Emscripten's C library); SQLite is compiled in from its
# amalgamation, which scripts/setup --web unpacks. No Emscripten port is used: ports download.
enable_language(C)
set(PP_WEB_SYSINC ${CMAKE_BINARY_DIR}/sysinc)
file(MAKE_DIRECTORY ${PP_WEB_SYSINC})
foreach(lib nlohmann glm spdlog fmt CLI tweeny stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/setup --web")
  endif()
  file(CREATE_LINK /usr/include/${lib} ${PP_WEB_SYSINC}/${lib} SYMBOLIC)
endforeach()
set(PP_SQLITE_DIR "$ENV{HOME}/.cache/pocketpuzzle/sqlite" CACHE PATH "Folder holding sqlite3.c and sqlite3.h")
if(NOT EXISTS ${PP_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "${PP_SQLITE_DIR}/sqlite3.c is missing: run scripts/setup --web")
endif()

# The JSON reader reports faults by exception, which the game catches: the module keeps them, and
# each file is compiled with full or passed-through exceptions (cmake/web/Exceptions.cmake).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include(${CMAKE_SOURCE_DIR}/cmake/web/Exceptions.cmake)
add_compile_definitions(FMT_HEADER_ONLY)
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/include ${PP_WEB_SYSINC} ${PP_SQLITE_DIR})

add_library(pp_sqlite STATIC ${PP_SQLITE_DIR}/sqlite3.c)
target_compile_options(pp_sqlite PRIVATE -w)
# One thread, no extensions loaded at run time; the store is a plain file in the browser's
# IndexedDB-backed folder.
target_compile_definitions(pp_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0)

# The tool chain compiles the module once per build; precompiled headers would not pay here.
set(PP_PCH OFF)
include(${CMAKE_SOURCE_DIR}/cmake/PrecompiledHeaders.cmake)
add_subdirectory(engine)
add_subdirectory(game)
pp_web_exceptions(pp_engine)
pp_web_exceptions(pp_game)

# The page: index.html, the module and its packaged assets (fonts from the system, as on the desktop).
set(PP_WEB_OUT ${CMAKE_BINARY_DIR})
set(PP_WEB_ASSETS ${CMAKE_BINARY_DIR}/assets)
add_custom_target(pp_web_assets
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PP_WEB_ASSETS}/Fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${PP_WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ${PP_WEB_ASSETS}/Fonts/DejaVuSans.ttf
  COMMAND ${CMAKE_COMMAND} -E copy_if_different /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ${PP_WEB_ASSETS}/Fonts/DejaVuSans-Bold.ttf
  COMMENT "Copying packaged assets for the page")

add_executable(pocketpuzzle ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/LeakCheck.cpp)
target_link_libraries(pocketpuzzle PRIVATE pp_game)
add_dependencies(pocketpuzzle pp_web_assets)
target_link_options(pocketpuzzle PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js -lopenal
  -sEXPORTED_RUNTIME_METHODS=['FS','callMain'] -sEXPORTED_FUNCTIONS=['_main','_malloc','_free']
  --preload-file ${PP_WEB_ASSETS}@/assets
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set_target_properties(pocketpuzzle PROPERTIES SUFFIX ".js")
pp_web_exceptions(pocketpuzzle)
add_custom_command(TARGET pocketpuzzle POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
          ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${PP_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DOUT=${PP_WEB_OUT}
          -P ${CMAKE_SOURCE_DIR}/cmake/web/WriteServiceWorker.cmake
  COMMENT "Page files beside the module")

# The shot timing of bench/web, run in node beside its native build (make bench-web).
add_executable(bench_shot_speed EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web/shot_speed.cpp)
target_link_libraries(bench_shot_speed PRIVATE pp_game)
add_dependencies(bench_shot_speed pp_web_assets)
target_link_options(bench_shot_speed PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB
  -sENVIRONMENT=node -sNODERAWFS=1)
set_target_properties(bench_shot_speed PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
pp_web_exceptions(bench_shot_speed)

# The HTTP back end's check, run as WebAssembly in node by tests/web/http_check.mjs (make test-web).
add_executable(http_check EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/web/HttpCheck.cpp)
target_link_libraries(http_check PRIVATE pp_engine)
target_link_options(http_check PRIVATE -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  -sEXPORTED_FUNCTIONS=['_main','_malloc','_free'])
set_target_properties(http_check PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
pp_web_exceptions(http_check)
