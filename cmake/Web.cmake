# The browser build (Emscripten; scripts/web.sh sets it up). Included only when EMSCRIPTEN.
# The libraries come from the prefix scripts/web-libs.sh fills, never from Emscripten's ports.

# CLI11 and nlohmann-json report errors by throwing, and the game catches them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

set(INKBLADE_WEB_FONT "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf"
    CACHE FILEPATH "Display font packed into the page's data, at the path the game looks for it")

# Makes `target` the page: the shell, the page's script, the packed assets and the flags SDL's
# audio and the data folder need.
function(inkblade_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/app/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(flags
    --shell-file ${web}/shell.html
    --pre-js ${web}/pre.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sSTACK_SIZE=4MB
    -sMINIFY_HTML=0
    -sENVIRONMENT=web
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS']")
  if(EXISTS ${INKBLADE_WEB_FONT})
    list(APPEND flags "SHELL:--preload-file ${INKBLADE_WEB_FONT}@${INKBLADE_WEB_FONT}")
  else()
    message(WARNING "No display font at ${INKBLADE_WEB_FONT}: the page will show no text")
  endif()
  target_link_options(${target} PRIVATE ${flags})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js)
endfunction()
