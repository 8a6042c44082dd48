// A module that stands in for a private copy of the embedded-font module in tests; it can be
// told apart from the real one by its tag.
extern "C" __attribute__((visibility("default"))) const char* RunefaceFixtureModuleTag() { return "fixture"; }
