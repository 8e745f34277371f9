# Third-party libraries, all from Debian packages (see scripts/install-deps.sh).
# Found once here so every subsystem links the imported targets by name.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)

find_package(SDL2 CONFIG QUIET)
pkg_check_modules(EPOXY QUIET IMPORTED_TARGET epoxy)
find_package(OpenAL QUIET)
pkg_check_modules(MPG123 QUIET IMPORTED_TARGET libmpg123)
pkg_check_modules(SNDFILE QUIET IMPORTED_TARGET sndfile)
find_package(JPEG QUIET)
find_package(PNG QUIET)
find_package(Freetype QUIET)
find_package(Fontconfig QUIET)
find_package(Lua51 QUIET)
find_package(Iconv QUIET)
find_package(fmt QUIET)
find_package(TinyGLTF QUIET)
find_package(nlohmann_json QUIET)
pkg_check_modules(AVFORMAT QUIET IMPORTED_TARGET libavformat)
pkg_check_modules(AVCODEC QUIET IMPORTED_TARGET libavcodec)
pkg_check_modules(AVUTIL QUIET IMPORTED_TARGET libavutil)
pkg_check_modules(SWSCALE QUIET IMPORTED_TARGET libswscale)
pkg_check_modules(SWRESAMPLE QUIET IMPORTED_TARGET libswresample)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)

if(LUA51_FOUND AND NOT TARGET qv::lua)
  add_library(qv::lua INTERFACE IMPORTED)
  set_target_properties(qv::lua PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${LUA_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${LUA_LIBRARIES}")
endif()

if(QV_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QV_BENCH)
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    set(QV_BENCH OFF)
  endif()
endif()
