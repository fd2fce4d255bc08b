# The browser build's libraries, under the names the desktop build finds them
# by, so that the engine's and the game's CMake files serve both builds.
#
# SDL2 and SDL2_mixer come from Emscripten's ports (scripts/web-toolchain seeds
# them from QV_WEB_SOURCES; without it Emscripten fetches them). Bullet and
# SQLite are compiled here from QV_WEB_SOURCES, or downloaded when it is
# empty. GLM, nlohmann-json and stb are header-only and come from Debian.

set(QV_WEB_SOURCES "" CACHE PATH "Folder holding bullet-3.24/ and sqlite-3.49.2/ (empty: download them)")
set(QV_WEB_PAGE_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Where the page and its files are written")

set(QV_BULLET_VERSION 3.24)
set(QV_SQLITE_VERSION 3.49.2)
set(QV_SQLITE_AMALGAMATION sqlite-amalgamation-3490200)
set(QV_SQLITE_URL "https://www.sqlite.org/2025/${QV_SQLITE_AMALGAMATION}.zip")
set(QV_BULLET_URL "https://github.com/bulletphysics/bullet3/archive/refs/tags/${QV_BULLET_VERSION}.tar.gz")

# The page is optimised as a release, without -O3's growth in size.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Every object of the build: tail calls carry the coroutines' symmetric
# transfer, and WebAssembly's own exceptions cost nothing until one is thrown.
add_compile_options(-mtail-call -fwasm-exceptions)
# Its libc++ has only <experimental/coroutine> (engine/sequence/coroutine.h),
# whose traits clang 14 takes with a notice that clang 15 will not.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-mtail-call -fwasm-exceptions)

if(QV_WEB_SOURCES)
  set(bullet_root "${QV_WEB_SOURCES}/bullet-${QV_BULLET_VERSION}")
  set(sqlite_root "${QV_WEB_SOURCES}/sqlite-${QV_SQLITE_VERSION}")
  foreach(root ${bullet_root} ${sqlite_root})
    if(NOT IS_DIRECTORY "${root}")
      message(FATAL_ERROR "QV_WEB_SOURCES: ${root} is missing")
    endif()
  endforeach()
else()
  include(FetchContent)
  FetchContent_Declare(bullet URL ${QV_BULLET_URL})
  FetchContent_Declare(sqlite URL ${QV_SQLITE_URL})
  FetchContent_GetProperties(bullet)
  if(NOT bullet_POPULATED)
    FetchContent_Populate(bullet)
  endif()
  FetchContent_GetProperties(sqlite)
  if(NOT sqlite_POPULATED)
    FetchContent_Populate(sqlite)
  endif()
  set(bullet_root "${bullet_SOURCE_DIR}")
  set(sqlite_root "${sqlite_SOURCE_DIR}")
endif()

# Bullet's three libraries the game uses, optimised whatever the build type.
set(bullet_sources)
foreach(part LinearMath BulletCollision BulletDynamics)
  file(GLOB_RECURSE part_sources "${bullet_root}/src/${part}/*.cpp")
  list(APPEND bullet_sources ${part_sources})
endforeach()
add_library(qv_bullet STATIC ${bullet_sources})
target_include_directories(qv_bullet SYSTEM PUBLIC "${bullet_root}/src")
target_compile_options(qv_bullet PRIVATE -O2 -w)
set(BULLET_LIBRARIES qv_bullet)
set(BULLET_INCLUDE_DIRS "${bullet_root}/src")

# SQLite without threads or loadable extensions, neither of which a page has.
add_library(qv_sqlite3 STATIC "${sqlite_root}/sqlite3.c")
target_include_directories(qv_sqlite3 SYSTEM PUBLIC "${sqlite_root}")
target_compile_definitions(qv_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(qv_sqlite3 PRIVATE -O2 -w)
add_library(SQLite::SQLite3 ALIAS qv_sqlite3)

# Debian's header-only libraries, seen through a folder of their own so that
# the rest of the host's /usr/include stays out of the browser build.
set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${host_headers}")
foreach(folder glm nlohmann stb)
  if(NOT EXISTS "${host_headers}/${folder}")
    file(CREATE_LINK "/usr/include/${folder}" "${host_headers}/${folder}" SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${host_headers}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_headers}")
set(STB_INCLUDE_DIR "${host_headers}/stb")

# SDL2 and SDL2_mixer with WAV only: the game's sounds are made in code.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_compile_options(PkgConfig::SDL2 INTERFACE -sUSE_SDL=2)
target_link_options(PkgConfig::SDL2 INTERFACE -sUSE_SDL=2)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_compile_options(PkgConfig::SDL2_MIXER INTERFACE -sUSE_SDL_MIXER=2 "-sSDL2_MIXER_FORMATS=[]")
target_link_options(PkgConfig::SDL2_MIXER INTERFACE -sUSE_SDL_MIXER=2 "-sSDL2_MIXER_FORMATS=[]")

# The renderer's OpenGL ES 3.0 is the browser's WebGL 2.
add_library(qv_webgl2 INTERFACE)
target_link_options(qv_webgl2 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(QV_GL_LIBRARIES qv_webgl2)

# GoogleTest from the sources Debian ships, for the test programs run under Node.
if(QV_BUILD_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
endif()

# Programs run under Node see the real file system; Node 20 cannot load
# Emscripten 3.1.6's output through its own fetch.
set(QV_NODE_LINK_OPTIONS -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=8MB
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/app/web/node_environment.js")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)
