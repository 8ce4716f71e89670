# The browser page: the game compiled to rollcrush.js + rollcrush.wasm, the
# assets packed into rollcrush.data (with the loader rollcrush-data.js), and
# the page itself (index.html), all at the top of the build folder, which is
# what scripts/web serves. The assets are packed by their own step, so a
# changed asset repacks the data without relinking the game.
set(_page "${CMAKE_BINARY_DIR}")
set_target_properties(rollcrush PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${_page}" SUFFIX ".js")
target_link_options(rollcrush PRIVATE
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=67108864"
  "SHELL:-s FORCE_FILESYSTEM=1"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[\"FS\"]"
  -lidbfs.js
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/storage.js")
set_property(TARGET rollcrush APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/storage.js")

find_program(ROLLCRUSH_FILE_PACKAGER NAMES file_packager PATHS /usr/share/emscripten/tools "${EMSCRIPTEN_ROOT_PATH}/tools"
             NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(GLOB_RECURSE _web_assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
add_custom_command(
  OUTPUT "${_page}/rollcrush.data" "${_page}/rollcrush-data.js"
  COMMAND "${ROLLCRUSH_FILE_PACKAGER}" rollcrush.data
          --preload "${PROJECT_SOURCE_DIR}/assets@/assets" "${ROLLCRUSH_ASSETS_DIR}/fonts@/assets/fonts"
          --js-output=rollcrush-data.js --no-node
  DEPENDS ${_web_assets} "${ROLLCRUSH_ASSETS_DIR}/fonts/UiFont.ttf"
  WORKING_DIRECTORY "${_page}"
  COMMENT "Packing the assets for the browser"
  VERBATIM)
# The page, its web app manifest (what a phone shows when the game is added to
# its home screen) and the icons that tools/webicons draws.
set(_page_files index.html manifest.webmanifest icons/icon-192.png icons/icon-512.png)
set(_page_outputs "")
foreach(_file IN LISTS _page_files)
  add_custom_command(
    OUTPUT "${_page}/${_file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/${_file}" "${_page}/${_file}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/${_file}"
    VERBATIM)
  list(APPEND _page_outputs "${_page}/${_file}")
endforeach()

# The service worker caches every file of the page under a version that is a
# hash of their contents, so each build that changes anything is a new cache.
set(_cached ${_page_files} rollcrush.js rollcrush.wasm rollcrush-data.js rollcrush.data)
add_custom_command(
  OUTPUT "${_page}/service-worker.js"
  COMMAND ${CMAKE_COMMAND} -DPAGE=${_page} "-DFILES=${_cached}" -DSOURCE=${PROJECT_SOURCE_DIR}/web/service-worker.js
          -DOUTPUT=${_page}/service-worker.js -P ${PROJECT_SOURCE_DIR}/cmake/WebWorker.cmake
  DEPENDS rollcrush ${_page_outputs} "${_page}/rollcrush.data" "${_page}/rollcrush-data.js"
          "${PROJECT_SOURCE_DIR}/web/service-worker.js" "${PROJECT_SOURCE_DIR}/cmake/WebWorker.cmake"
  COMMENT "Writing the page's service worker"
  VERBATIM)

# Every file but the pictures (compressed already) is also kept compressed.
find_program(ROLLCRUSH_BROTLI brotli)
if(NOT ROLLCRUSH_BROTLI)
  message(STATUS "No brotli program: the page is precompressed with gzip only (scripts/setup-web installs brotli)")
endif()
set(_compressed index.html manifest.webmanifest service-worker.js rollcrush.js rollcrush.wasm rollcrush-data.js rollcrush.data)
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/page-compressed.stamp"
  COMMAND ${CMAKE_COMMAND} -DPAGE=${_page} "-DFILES=${_compressed}" -DBROTLI=${ROLLCRUSH_BROTLI}
          -DSTAMP=${CMAKE_BINARY_DIR}/page-compressed.stamp -P ${PROJECT_SOURCE_DIR}/cmake/WebCompress.cmake
  DEPENDS "${_page}/service-worker.js" "${PROJECT_SOURCE_DIR}/cmake/WebCompress.cmake"
  COMMENT "Compressing the page's files"
  VERBATIM)
add_custom_target(rollcrush_page ALL DEPENDS "${_page}/rollcrush.data" "${_page}/rollcrush-data.js" ${_page_outputs}
                                              "${_page}/service-worker.js" "${CMAKE_BINARY_DIR}/page-compressed.stamp")

# The developer panel (whose reset erases the save) opens from ?debug only in
# a build made for developers, or on a copy served from the player's own machine.
option(ROLLCRUSH_WEB_DEVELOPER "Browser build for developers: ?debug opens the developer panel from any address" OFF)
if(ROLLCRUSH_WEB_DEVELOPER)
  target_compile_definitions(rollcrush PRIVATE ROLLCRUSH_DEVELOPER_BUILD)
endif()
