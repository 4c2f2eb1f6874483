# The browser build, configured by tools/web-build.sh through emcmake: the engine, the
# game and the web host, against zlib, libpng and pugixml built with emcc from Debian's
# sources (PLUMORA_WEB_DEPS, a prefix with include/ and lib/). No tests, benchmarks,
# tools or desktop parts: those run natively.
set(PLUMORA_WEB_DEPS "" CACHE PATH "Prefix of zlib, libpng and pugixml built with emcc")
set(PLUMORA_WEB_ASSETS "" CACHE PATH "The generated placeholder pack to put in the page's data")
set(PLUMORA_WEB_OUT "${CMAKE_BINARY_DIR}" CACHE PATH "Where the page, its script, wasm and data go")
if(NOT EXISTS "${PLUMORA_WEB_DEPS}/lib/libpng16.a")
  message(FATAL_ERROR "PLUMORA_WEB_DEPS must name the emcc-built libraries (run tools/web-build.sh)")
endif()

# The compiler's library lacks from_chars for decimals; the game reads decimals with it.
add_compile_options("SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/FloatFromChars.h")

# Static libraries link into one module; nothing needs position-independent code.
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

function(plumora_web_library target file)
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${PLUMORA_WEB_DEPS}/lib/lib${file}.a"
    INTERFACE_INCLUDE_DIRECTORIES "${PLUMORA_WEB_DEPS}/include")
endfunction()
plumora_web_library(ZLIB::ZLIB z)
plumora_web_library(PNG::PNG png16)
plumora_web_library(pugixml::pugixml pugixml)
set_property(TARGET PNG::PNG APPEND PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

# WebGL 1 is the GLES2 the renderer draws with; emscripten links it in itself.
add_library(PkgConfig::GLES2 INTERFACE IMPORTED)
# No threads in the page (no cross-origin isolation from a plain file server): the
# engine's worker pool is simply never started there.
add_library(Threads::Threads INTERFACE IMPORTED)
set(Threads_FOUND TRUE)
set(CMAKE_THREAD_LIBS_INIT "")

# Pictures are read from the pack at /assets in the page's file system.
set(PLUMORA_ASSET_DIR /assets)

add_subdirectory(engine)
add_subdirectory(app)
add_subdirectory(scenes)
add_subdirectory(platform/web)
