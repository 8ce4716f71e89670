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
add_custom_command(
  OUTPUT "${_page}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/index.html" "${_page}/index.html"
  DEPENDS "${PROJECT_SOURCE_DIR}/web/index.html"
  VERBATIM)
add_custom_target(rollcrush_page ALL DEPENDS "${_page}/rollcrush.data" "${_page}/rollcrush-data.js" "${_page}/index.html")

# The developer panel (whose reset erases the save) opens from ?debug only in
# a build made for developers, or on a copy served from the player's own machine.
option(ROLLCRUSH_WEB_DEVELOPER "Browser build for developers: ?debug opens the developer panel from any address" OFF)
if(ROLLCRUSH_WEB_DEVELOPER)
  target_compile_definitions(rollcrush PRIVATE ROLLCRUSH_DEVELOPER_BUILD)
endif()
