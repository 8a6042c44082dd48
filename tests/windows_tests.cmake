# The Windows tests run under Wine, in the build's test prefix (cmake/wine-run).
#
# The prefix is made once per build (cmake/wine-test-prefix), before any test program is run:
# the tests are listed at build time by running their program, and Wine's first start in a fresh
# prefix must not race with anything. While the tests run, one Wine server is kept for all of
# them, so that each test does not start the system's services anew; it is stopped at the end.

set(RF_WINE_PREFIX_STAMP ${RF_WINE_PREFIX}.made)
add_custom_command(
  OUTPUT ${RF_WINE_PREFIX_STAMP}
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-test-prefix ${RF_WINE_PREFIX} ${RF_WINE_PREFIX_STAMP}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/wine-test-prefix
  COMMENT "Making the Wine prefix for the Windows tests"
  VERBATIM)
add_custom_target(wine_test_prefix DEPENDS ${RF_WINE_PREFIX_STAMP})

# A server left by an interrupted run is stopped first (--kill waits for it to end). Then the
# server and the system's services start here, with their output going nowhere: they live on
# after the program that started them, and a test whose output they held would never end.
add_test(NAME wine_server_start
         COMMAND sh -c "export WINEPREFIX='${RF_WINE_PREFIX}' LANG=ko_KR.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
                        wineserver --kill 2>/dev/null
                        wineserver --persistent </dev/null >/dev/null 2>&1 && wineboot </dev/null >/dev/null 2>&1")
add_test(NAME wine_server_stop COMMAND env WINEPREFIX=${RF_WINE_PREFIX} wineserver --kill)
set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine_server)
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine_server)

# Lists the GoogleTest cases of `target` as tests that run under Wine.
function(rf_add_windows_tests target)
  add_dependencies(${target} wine_test_prefix)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES FIXTURES_REQUIRED wine_server)
endfunction()
