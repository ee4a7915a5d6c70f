# The browser build (emcmake): the page, the wasm and the packaged assets and fonts.
# Included by the top CMakeLists.txt when EMSCRIPTEN is set; tools/web/build.sh drives it.
target_compile_options(marble_core PUBLIC -fexceptions)
set_target_properties(marble-isles PROPERTIES SUFFIX ".html")
set(MARBLE_WEB_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# SHELL: keeps CMake from folding the repeated --preload-file into one.
set(MARBLE_WEB_PRELOAD "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets")
foreach(font ${MARBLE_WEB_FONTS})
  list(APPEND MARBLE_WEB_PRELOAD "SHELL:--preload-file ${font}@${font}")
endforeach()
# The CJK font is a package of its own, fetched by the page only when a CJK language is chosen.
set(MARBLE_CJK_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
target_link_options(marble-isles PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1
  -sMINIFY_HTML=0 # the packaged minifier is broken
  -sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ENV','addRunDependency','removeRunDependency','callMain']
  # From a file: a "$" in the flag itself does not survive the build tool's quoting.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/tools/web/library-funcs.json
  -lidbfs.js
  --shell-file ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/shell.html
  ${MARBLE_WEB_PRELOAD})
set_property(TARGET marble-isles APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/shell.html)
find_program(MARBLE_FILE_PACKAGER file_packager PATHS /usr/share/emscripten/tools /usr/lib/emscripten/tools)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/cjk-font.data ${CMAKE_CURRENT_BINARY_DIR}/cjk-font.js
  COMMAND ${MARBLE_FILE_PACKAGER} cjk-font.data --preload ${MARBLE_CJK_FONT}@${MARBLE_CJK_FONT}
          --js-output=cjk-font.js
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "CJK font package")
add_custom_target(cjk-font ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/cjk-font.data)

# The unit tests, run under node with the machine's files in reach (the tree's assets and fixtures).
if(TARGET marble-tests)
  target_link_options(marble-tests PRIVATE -fexceptions -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                      -sTOTAL_STACK=16777216 -sINITIAL_MEMORY=67108864)
endif()
