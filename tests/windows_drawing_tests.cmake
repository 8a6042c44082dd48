# The tests of what draws, on Windows: the drawing layer on GDI, imaging, fonts and the command
# line, run under Wine. Included from tests/CMakeLists.txt on the Windows target, after the test
# font files, RF_TEST_DEFINITIONS, RF_TEST_ROOT and rf_add_windows_tests are defined there.
# Not among them: the tests of the Linux stand-ins (the libeot module, the child process limits,
# the Wine-prefix start-up), the legibility work on FreeType's rasteriser, and the operations of
# several processes at once (started with posix_spawn); where an expectation is the font engine's, the test has one per
# target (tests/support/font_engine.h, golden pictures in tests/data/golden/gdi).
add_executable(drawing_tests
  catalogue/apply_test.cpp
  catalogue/fallback_report_test.cpp
  catalogue/whole_pictures_test.cpp
  cli/cli_test.cpp
  cli/console_output_test.cpp
  cli/option_table_test.cpp
  cli/style_and_add_test.cpp
  cli/text_columns_test.cpp
  font/embedded_font_test.cpp
  font/font_state_test.cpp
  imaging/bitmap_writer_test.cpp
  imaging/glyph_effects_test.cpp
  imaging/golden_test.cpp
  imaging/preview_strip_test.cpp
  imaging/rasteriser_test.cpp
  platform/font_file_names_test.cpp
  platform/gdi_test.cpp
)
target_include_directories(drawing_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(drawing_tests PRIVATE ${RF_TEST_DEFINITIONS} RUNEFACE_TEST_FONTS="${RF_TEST_ROOT}${RF_TEST_FONTS}"
  RUNEFACE_FAKE_T2EMBED="$<TARGET_FILE_NAME:fake_t2embed_module>")
target_link_libraries(drawing_tests PRIVATE rf_cli rf_session rf_catalogue rf_imaging rf_font rf_gdi
  rf_default_subset_generator rf_subset GTest::gtest GTest::gtest_main)
add_dependencies(drawing_tests runeface-cli fake_t2embed_module test_font_files wine_face_replacements)
rf_add_windows_tests(drawing_tests)

# The Korean system faces in the test prefix, once it is made (cmake/wine-face-replacements).
set(RF_WINE_FACES_STAMP ${RF_WINE_PREFIX}.faces)
add_custom_command(
  OUTPUT ${RF_WINE_FACES_STAMP}
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-face-replacements ${RF_WINE_PREFIX} ${RF_WINE_FACES_STAMP}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/wine-face-replacements ${RF_WINE_PREFIX_STAMP}
  COMMENT "Giving the Wine test prefix the Korean system faces"
  VERBATIM)
add_custom_target(wine_face_replacements DEPENDS ${RF_WINE_FACES_STAMP})
add_dependencies(wine_face_replacements wine_test_prefix)

# The program itself: Korean arguments arrive whole (UTF-16), its output into a pipe is in code
# page 949, as Windows' tools write there, and the preview is written as PNG by the system's
# encoder.
add_test(NAME cli_korean_arguments_and_png
         COMMAND sh -c "'${PROJECT_SOURCE_DIR}/cmake/wine-run' '${RF_WINE_PREFIX}' '$<TARGET_FILE:runeface-cli>' preview --face 궁서 --text 안녕하세요 --out '${RF_TEST_ROOT}${CMAKE_BINARY_DIR}/미리보기.png' | iconv -f CP949 -t UTF-8")
set_tests_properties(cli_korean_arguments_and_png PROPERTIES FIXTURES_REQUIRED wine_server
                     PASS_REGULAR_EXPRESSION "미리보기: [^\n]*/미리보기\\.png")

# It speaks the language that Wine makes the display language: Korean in the Korean test prefix,
# English under another locale; its help within 80 columns in both.
add_test(NAME cli_speaks_the_users_language
         COMMAND ${RF_FONTTOOLS_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/cli/language_test.py
                 --wine ${PROJECT_SOURCE_DIR}/cmake/wine-run ${RF_WINE_PREFIX} $<TARGET_FILE:runeface-cli>)
set_tests_properties(cli_speaks_the_users_language PROPERTIES FIXTURES_REQUIRED wine_server)

# The console tests once more on a terminal (`script` makes one), where Wine gives the program a
# console: Korean written to it shows as it is, and its code page stays as it was. There they
# fail without a console (the console's echo interleaves the output with its escapes, so the exit
# status tells).
add_test(NAME cli_console_on_a_terminal
         COMMAND script -qec "RUNEFACE_CONSOLE_REQUIRED=1 '${PROJECT_SOURCE_DIR}/cmake/wine-run' '${RF_WINE_PREFIX}' '$<TARGET_FILE:drawing_tests>' --gtest_filter=ConsoleOfItsOwn.*"
                 /dev/null)
set_tests_properties(cli_console_on_a_terminal PROPERTIES FIXTURES_REQUIRED wine_server)
