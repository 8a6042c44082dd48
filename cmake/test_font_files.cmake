# Tiny font files in the formats read as TrueType (OpenType with CFF outlines, collections, WOFF,
# WOFF2), cut from Debian's fonts by fontTools at build time, so that no font file is kept in the
# tree. The tests draw with them and the fuzz targets start from them.
#
# rf_add_test_font_files(TARGET FOLDER) adds the target TARGET that makes them in FOLDER.
function(rf_add_test_font_files target folder)
  # Debian's python3-fonttools serves the system's interpreter, not whichever python3 is first on
  # the PATH.
  find_program(RF_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
  execute_process(COMMAND ${RF_FONTTOOLS_PYTHON} -c "import fontTools.subset, brotli" RESULT_VARIABLE missing
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT RF_FONTTOOLS_PYTHON OR missing)
    message(FATAL_ERROR "the test font files need python3-fonttools and python3-brotli: run scripts/install-deps")
  endif()
  set(files gothic.ttf batang.ttf gothic.otf batang.otf gothic.woff gothic.woff2 pair.ttc pair.otc)
  list(TRANSFORM files PREPEND ${folder}/)
  set(gothic /usr/share/fonts/truetype/nanum/NanumGothic.ttf)
  set(batang /usr/share/fonts/truetype/unfonts-core/UnBatang.ttf)
  set(script ${PROJECT_SOURCE_DIR}/tests/support/make_font_fixtures.py)
  add_custom_command(
    OUTPUT ${files}
    COMMAND ${RF_FONTTOOLS_PYTHON} ${script} ${folder} ${gothic} ${batang}
    DEPENDS ${script} ${gothic} ${batang}
    COMMENT "Making the test font files"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${files})
endfunction()
