// ZORVEK_TEST_SLOW_BUILD is defined in unoptimised and AddressSanitizer
// builds, which run the code ten or more times slower: tests that repeat a
// heavy step do less of it there.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORVEK_TEST_SLOW_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
#define ZORVEK_TEST_SLOW_BUILD 1
#endif
