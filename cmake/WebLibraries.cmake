# The browser build (Emscripten) links the libraries that scripts/setup-web
# built for WebAssembly from Debian's source packages. They are declared here
# under the same target names the desktop build gets from pkg-config and the
# packages' CMake files, so the engine's and the game's CMake files stay the
# same for both builds.
if(DEFINED ENV{ROLLCRUSH_WEB_CACHE})
  set(_web_cache "$ENV{ROLLCRUSH_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_web_cache "$ENV{XDG_CACHE_HOME}/rollcrush-web")
else()
  set(_web_cache "$ENV{HOME}/.cache/rollcrush-web")
endif()
set(ROLLCRUSH_WEB_LIBS "${_web_cache}/current/prefix" CACHE PATH "Libraries built for the browser by scripts/setup-web")
if(NOT EXISTS "${ROLLCRUSH_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${ROLLCRUSH_WEB_LIBS}; run scripts/setup-web first")
endif()
set(_web "${ROLLCRUSH_WEB_LIBS}")

# name: the target; lib...: archives under lib/ (first the library, then what it needs).
function(rc_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(_libs "")
  foreach(lib ${ARGN})
    list(APPEND _libs "${_web}/lib/${lib}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${_web}/include"
    INTERFACE_LINK_LIBRARIES "${_libs}")
endfunction()

rc_web_library(PkgConfig::SDL2 libSDL2.a)
# Emscripten puts its own old SDL headers on the system include path; SDL2's
# folder must come first, so it is a plain -I rather than a system folder.
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_COMPILE_OPTIONS "-I${_web}/include/SDL2")
# SDL's Web Audio driver calls two of Emscripten's JavaScript helpers, which
# the linker keeps only when asked (the page's console would say they are
# not defined when sound starts). Their names begin with "$", so they are
# listed in a file rather than on a command line that would expand them.
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_LINK_OPTIONS
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/WebAudioHelpers.txt")
rc_web_library(PkgConfig::SDL2_IMAGE libSDL2_image.a)
rc_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
rc_web_library(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
set_property(TARGET PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::SDL2_MIXER APPEND PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::SDL2)
rc_web_library(box2d::box2d libbox2d.a)
rc_web_library(fmt::fmt libfmt.a)
rc_web_library(SQLite::SQLite3 libsqlite3.a)
rc_web_library(glm::glm)
rc_web_library(nlohmann_json::nlohmann_json)
rc_web_library(CLI11::CLI11)
# OpenGL ES 3.0 is WebGL 2, which Emscripten's GL library provides.
add_library(PkgConfig::GLES INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::GLES INTERFACE "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2")

# Every object of the build: C++ exceptions (the JSON reader reports
# malformed assets with them). No tail calls: Safari before 18.2 and older
# WebViews cannot compile a module that has them. Without them the compiler
# hands control from one routine to the next with an ordinary call, so the
# stack grows by a frame per nested co_await that finishes at once, and the
# routines nest a few deep at most.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The coroutine types come from web/compat/coroutine; the compiler's note
# that they live in std::experimental says nothing about our code.
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/web/compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)
