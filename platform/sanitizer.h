#pragma once
// Whether the program is built with the address sanitizer (gcc says so one way, clang another):
// its allocator then stands in for the C library's, and its leak checker looks at what is left
// at exit.
#if defined(__SANITIZE_ADDRESS__)
#define RF_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RF_ADDRESS_SANITIZER 1
#endif
#endif
