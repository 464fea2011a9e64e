# The browser build: the same game libraries compiled with emscripten, the SDL backend over
# the browser's canvas, platform/web in place of the desktop's sockets, opener and folders, and
# an HTML page with the assets packed beside it. UNBROKEN_WEB_DEPS is the prefix that
# scripts/web-deps.sh filled; UNBROKEN_WEB_DATA the folder of assets to pack (fonts included).
set(UNBROKEN_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries")
set(UNBROKEN_WEB_DATA "${PROJECT_SOURCE_DIR}/assets" CACHE PATH "Assets packed into the page")
if(NOT UNBROKEN_WEB_DEPS OR NOT EXISTS "${UNBROKEN_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "UNBROKEN_WEB_DEPS must name the prefix built by scripts/web-deps.sh")
endif()

# The persistence layer reports failures by exception, so they must be catchable here too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The tasks hand control from one coroutine to the next by symmetric transfer, which clang
# emits as tail calls (supported by every current browser).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# clang 14 keeps the coroutine names in std::experimental (engine/Coroutine.h) and warns of it.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(WEB_LIB "${UNBROKEN_WEB_DEPS}/lib")
add_library(unbroken_web_deps INTERFACE)
target_include_directories(unbroken_web_deps SYSTEM INTERFACE "${UNBROKEN_WEB_DEPS}/include"
                                                               "${UNBROKEN_WEB_DEPS}/include/SDL2")
# Archives by path: emcc would turn -lSDL2_mixer into its own downloading port.
target_link_libraries(unbroken_web_deps INTERFACE
  "${WEB_LIB}/libSDL2_ttf.a" "${WEB_LIB}/libSDL2_image.a" "${WEB_LIB}/libSDL2_mixer.a"
  "${WEB_LIB}/libSDL2.a" "${WEB_LIB}/libharfbuzz.a" "${WEB_LIB}/libfreetype.a"
  "${WEB_LIB}/libpng16.a" "${WEB_LIB}/libz.a" "${WEB_LIB}/libsqlite3.a" "${WEB_LIB}/libcrypto.a")

unbroken_sources(COMMON_SOURCES common)
unbroken_sources(ENGINE_SOURCES engine)
add_library(unbroken_engine STATIC ${COMMON_SOURCES} ${ENGINE_SOURCES})
target_include_directories(unbroken_engine PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(unbroken_engine PUBLIC unbroken_web_deps)

unbroken_sources(CONFIG_SOURCES config)
add_library(unbroken_config STATIC ${CONFIG_SOURCES})
target_link_libraries(unbroken_config PUBLIC unbroken_engine)

unbroken_sources(GAME_SOURCES core flow screens menus persistence monetisation services)
add_library(unbroken_game STATIC ${GAME_SOURCES})
target_link_libraries(unbroken_game PUBLIC unbroken_config)

# The local stand-ins, less the socket request that fetch replaces.
unbroken_sources(LOCAL_SERVICE_SOURCES platform/services platform/headless platform/sdl platform/web)
list(FILTER LOCAL_SERVICE_SOURCES EXCLUDE REGEX ".*/HttpWebRequest\\.cpp$")
add_library(unbroken_platform STATIC ${LOCAL_SERVICE_SOURCES})
target_link_libraries(unbroken_platform PUBLIC unbroken_game)

unbroken_sources(APP_SOURCES app)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/(Web)?[mM]ain\\.cpp$")

add_executable(unbroken ${APP_SOURCES} ${PROJECT_SOURCE_DIR}/app/WebMain.cpp)
target_link_libraries(unbroken PRIVATE unbroken_platform)
target_compile_definitions(unbroken PRIVATE UNBROKEN_HAS_SDL=1)
set_target_properties(unbroken PROPERTIES SUFFIX ".html")
set_property(TARGET unbroken APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/platform/web/page/shell.html")
# The packed assets: a file whose time changes when the folder's contents do (build-web.sh).
set(UNBROKEN_WEB_DATA_STAMP "" CACHE FILEPATH "Changes whenever the packed assets do")
if(UNBROKEN_WEB_DATA_STAMP)
  set_property(TARGET unbroken APPEND PROPERTY LINK_DEPENDS "${UNBROKEN_WEB_DATA_STAMP}")
endif()
# SDL's audio calls these JavaScript helpers, which emscripten only links when asked; their
# names start with '$', so they go through a file where no shell expands them.
set(WEB_LIBRARY_FUNCS "${CMAKE_BINARY_DIR}/library-functions.json")
file(WRITE "${WEB_LIBRARY_FUNCS}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# The context enables no WebGL extension by itself: enabling every one the browser offers took
# a tenth of a slow phone's start-up, and SDL's renderer asks for none.
target_link_options(unbroken PRIVATE
  -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -lidbfs.js
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_LIBRARY_FUNCS}"
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\"]"
  --shell-file "${PROJECT_SOURCE_DIR}/platform/web/page/shell.html" -sMINIFY_HTML=0
  --preload-file "${UNBROKEN_WEB_DATA}@/assets")
