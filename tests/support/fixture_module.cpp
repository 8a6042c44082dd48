// A module that stands in for a private copy of the embedded-font module in tests; it can be
// told apart from the real one by its tag.
#if defined(_WIN32)
#define RF_FIXTURE_EXPORT __declspec(dllexport)
#else
#define RF_FIXTURE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" RF_FIXTURE_EXPORT const char* RunefaceFixtureModuleTag() { return "fixture"; }
