# Writes sw.js with an id made of the module's files, so every different build is a new worker.
file(SHA256 ${OUT}/pocketpuzzle.wasm wasm)
file(SHA256 ${OUT}/pocketpuzzle.data data)
file(SHA256 ${OUT}/pocketpuzzle.js js)
string(SHA256 id "${wasm}${data}${js}")
string(SUBSTRING ${id} 0 16 PP_BUILD_ID)
configure_file(${SRC}/web/sw.js.in ${OUT}/sw.js @ONLY)
