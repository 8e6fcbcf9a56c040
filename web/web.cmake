# The web page: the core compiled to WebAssembly by emscripten with the web
# backend, the pictures embedded, the whole assembled into one HTML file,
# build-web/lumiere.html, that works from disk and from any static server.
# Included by CMakeLists.txt when CMAKE_SYSTEM_NAME is Emscripten (emcmake).
enable_language(C)

# giflib from Debian's source package (the decoder's four files), fetched
# before the configure by the set-up script (web/fetch_giflib.sh): the
# configure downloads nothing.
set(LUMIERE_GIFLIB_DIR ${PROJECT_BINARY_DIR}/giflib CACHE PATH "Folder holding giflib's C sources (web/fetch_giflib.sh FOLDER)")
if(NOT EXISTS ${LUMIERE_GIFLIB_DIR}/dgif_lib.c)
  message(FATAL_ERROR "no giflib sources in ${LUMIERE_GIFLIB_DIR}: run web/fetch_giflib.sh ${LUMIERE_GIFLIB_DIR} "
                      "(LUMIERE_WEB=1 scripts/setup.sh does it), or give -DLUMIERE_GIFLIB_DIR=FOLDER")
endif()
add_library(web_giflib STATIC
  ${LUMIERE_GIFLIB_DIR}/dgif_lib.c ${LUMIERE_GIFLIB_DIR}/gifalloc.c
  ${LUMIERE_GIFLIB_DIR}/gif_err.c ${LUMIERE_GIFLIB_DIR}/openbsd-reallocarray.c)
target_include_directories(web_giflib SYSTEM PUBLIC ${LUMIERE_GIFLIB_DIR})
target_compile_options(web_giflib PRIVATE -w)

# The program ends by exceptions (ProgramExit, FatalError): throwing them
# needs -fexceptions in every object. Only lumiere_web_run_screens
# (src/app/web_main.cpp) catches them: emscripten's exceptions make every call
# under a catch or a destructor a round trip through JavaScript, which the
# other functions are spared (an exception passes through them without
# running their destructors, on its way to the end of the run).
set(LUMIERE_WEB_EXCEPTIONS -fexceptions "-sEXCEPTION_CATCHING_ALLOWED=['lumiere_web_run_screens']")
add_compile_options(${LUMIERE_WEB_EXCEPTIONS})
# Copies and fills as the WebAssembly instructions (memory.copy, memory.fill)
# rather than emscripten's loops and its calls out to JavaScript for large
# blocks: the frame's rows are copied and its buffers filled at the browser's
# speed.
add_compile_options(-mbulk-memory)

# The core without what writes files (PNG shots of headless runs).
set(LUMIERE_WEB_CORE_SOURCES ${LUMIERE_CORE_SOURCES})
# The pictures come from the page (src/platform/web_picture_file.cpp), not from files.
list(FILTER LUMIERE_WEB_CORE_SOURCES EXCLUDE REGEX ".*/src/(platform/png_writer|platform/whole_file|session/headless_session|platform/picture_file)\\.cpp$")
add_library(lumiere_core STATIC ${LUMIERE_WEB_CORE_SOURCES})
target_include_directories(lumiere_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(lumiere_core PUBLIC lumiere_options web_giflib)

file(GLOB LUMIERE_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web_*.cpp)
add_executable(lumiere_web ${PROJECT_SOURCE_DIR}/src/app/web_main.cpp ${LUMIERE_WEB_SOURCES})
# The link's JavaScript optimizer needs Debian's node modules (acorn), also
# when the build is run by hand rather than through scripts/setup.sh.
set_property(TARGET lumiere_web PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
target_link_libraries(lumiere_web PRIVATE lumiere_core)
set(LUMIERE_WEB_LIBRARY ${PROJECT_SOURCE_DIR}/web/library.js)
file(GLOB_RECURSE LUMIERE_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/pictures/*.gif)
# The library is read at link time.
set_property(TARGET lumiere_web APPEND PROPERTY LINK_DEPENDS ${LUMIERE_WEB_LIBRARY})
# The stack's size, not emscripten's default (5 MiB in older releases, 64 KiB
# in newer ones, which renamed the setting): 1 MiB, sixteen times what the
# page's tests need (they pass with 64 KiB). The page's tests build it with
# the check of every stack move (2): an overflow aborts with its message
# instead of overwriting the static data below the stack.
set(LUMIERE_WEB_STACK_SIZE 1048576)
if(EMSCRIPTEN_VERSION VERSION_LESS 3.1.25)
  set(LUMIERE_WEB_STACK_OPTION -sTOTAL_STACK=${LUMIERE_WEB_STACK_SIZE})
else()
  set(LUMIERE_WEB_STACK_OPTION -sSTACK_SIZE=${LUMIERE_WEB_STACK_SIZE})
endif()
set(LUMIERE_WEB_STACK_CHECK 1 CACHE STRING "The page's stack overflow check: 1 at the stack's end, 2 at every move")
target_link_options(lumiere_web PRIVATE
  -Oz ${LUMIERE_WEB_EXCEPTIONS}
  # Every wait unwinds to the browser and resumes on input or a timer.
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['lumiere_web_sleep','lumiere_web_wait_restart','lumiere_web_picture_size']"
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  ${LUMIERE_WEB_STACK_OPTION}
  -sSTACK_OVERFLOW_CHECK=${LUMIERE_WEB_STACK_CHECK}
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sINCOMING_MODULE_JS_API=['print','printErr','onAbort','onRuntimeInitialized','instantiateWasm','preRun']
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_lumiere_web_key','_lumiere_web_mouse','_lumiere_web_button','_lumiere_web_release_buttons','_lumiere_web_bell_samples','_lumiere_web_view_size','_lumiere_web_frame','_lumiere_web_read_text','_lumiere_web_read_changes','_lumiere_web_set_corrected_edition','_lumiere_web_set_keyboard_pointing','_lumiere_web_start_at','_lumiere_web_link_names','_lumiere_web_set_language']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8']"
  # No file system: the pictures are read from the page.
  -sFILESYSTEM=0
  # The WebAssembly's imports and exports keep their names: the page's
  # worker runs the program's start on a copy of its own (web/shell.html).
  -sDECLARE_ASM_MODULE_EXPORTS=0
  --js-library ${LUMIERE_WEB_LIBRARY})

# The page: shell, style, page script, the module's script and its
# WebAssembly (gzipped, in base64) and the pictures (in base64, the title's
# first) in one file.
set(LUMIERE_PAGE ${PROJECT_BINARY_DIR}/lumiere.html)
# page.js first; each feature of the page around it is a web/page_*.js of its
# own, inlined after it in name order.
file(GLOB LUMIERE_PAGE_FEATURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/page_*.js)
list(SORT LUMIERE_PAGE_FEATURES)
set(LUMIERE_PAGE_SCRIPTS ${PROJECT_SOURCE_DIR}/web/page.js ${LUMIERE_PAGE_FEATURES})
find_program(LUMIERE_NODE NAMES node nodejs REQUIRED)
add_custom_command(OUTPUT ${LUMIERE_PAGE}
  COMMAND ${LUMIERE_NODE} ${PROJECT_SOURCE_DIR}/web/assemble_page.mjs ${PROJECT_SOURCE_DIR}/web/shell.html
          ${PROJECT_SOURCE_DIR}/web/page.css $<TARGET_FILE:lumiere_web>
          $<TARGET_FILE_DIR:lumiere_web>/lumiere_web.wasm ${PROJECT_SOURCE_DIR}/pictures titrlumi.gif
          ${LUMIERE_PAGE} ${LUMIERE_PAGE_SCRIPTS}
  DEPENDS lumiere_web ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/page.css ${LUMIERE_PICTURES}
          ${LUMIERE_PAGE_SCRIPTS} ${PROJECT_SOURCE_DIR}/web/assemble_page.mjs
  VERBATIM)
add_custom_target(lumiere_page ALL DEPENDS ${LUMIERE_PAGE})
