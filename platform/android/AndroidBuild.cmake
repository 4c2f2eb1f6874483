# The device build, configured by the app's Gradle build (platform/android/app) through
# the NDK's CMake toolchain, once per ABI: the engine, the game and libplumora_jni.so
# with the GLES2 renderer. libpng and pugixml are compiled here from Debian's sources
# (PLUMORA_ANDROID_DEPS, with libpng/ and pugixml/ unpacked by tools/android-build.sh);
# zlib, GLESv2, libandroid and liblog are the NDK's. No tests, benchmarks, tools or
# desktop parts: those run on the build machine.
set(PLUMORA_ANDROID_DEPS "" CACHE PATH "Folder with Debian's libpng/ and pugixml/ sources")
if(NOT EXISTS "${PLUMORA_ANDROID_DEPS}/libpng/png.c" OR NOT EXISTS "${PLUMORA_ANDROID_DEPS}/pugixml/src/pugixml.cpp")
  message(FATAL_ERROR "PLUMORA_ANDROID_DEPS must hold libpng/ and pugixml/ sources (run tools/android-build.sh)")
endif()

find_package(ZLIB REQUIRED)

# libpng: its C files, the configuration it ships prebuilt, and no hand-written SIMD
# paths (they would need per-ABI sources).
set(png_dir ${PLUMORA_ANDROID_DEPS}/libpng)
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt ${CMAKE_BINARY_DIR}/png/pnglibconf.h COPYONLY)
add_library(plumora_png STATIC
  ${png_dir}/png.c ${png_dir}/pngerror.c ${png_dir}/pngget.c ${png_dir}/pngmem.c ${png_dir}/pngpread.c
  ${png_dir}/pngread.c ${png_dir}/pngrio.c ${png_dir}/pngrtran.c ${png_dir}/pngrutil.c ${png_dir}/pngset.c
  ${png_dir}/pngtrans.c ${png_dir}/pngwio.c ${png_dir}/pngwrite.c ${png_dir}/pngwtran.c ${png_dir}/pngwutil.c)
target_include_directories(plumora_png PUBLIC ${png_dir} ${CMAKE_BINARY_DIR}/png)
target_compile_definitions(plumora_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0 PNG_MIPS_MSA_OPT=0
  PNG_POWERPC_VSX_OPT=0)
# Their own code, not ours: no warnings from it.
target_compile_options(plumora_png PRIVATE -w)
target_link_libraries(plumora_png PUBLIC ZLIB::ZLIB)
add_library(PNG::PNG ALIAS plumora_png)

add_library(plumora_pugixml STATIC ${PLUMORA_ANDROID_DEPS}/pugixml/src/pugixml.cpp)
target_include_directories(plumora_pugixml PUBLIC ${PLUMORA_ANDROID_DEPS}/pugixml/src)
target_compile_options(plumora_pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS plumora_pugixml)

# The NDK's GLES2, under the name the renderer links.
add_library(PkgConfig::GLES2 INTERFACE IMPORTED)
set_property(TARGET PkgConfig::GLES2 PROPERTY INTERFACE_LINK_LIBRARIES GLESv2)

# The pack is inside the APK: the game reads it through the asset manager.
set(PLUMORA_ASSET_DIR assets)

add_subdirectory(engine)
add_subdirectory(app)
add_subdirectory(scenes)
add_subdirectory(platform/android)
