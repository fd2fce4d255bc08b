#pragma once
// Checks for programmer mistakes (broken invariants). Active in debug and
// sanitizer builds; bad data from outside is reported, never asserted.

#include <cstdio>
#include <cstdlib>

#if defined(QV_ENABLE_ASSERTS)
#define QV_ASSERT(cond, why)                                                              \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, \
                   why);                                                                  \
      std::abort();                                                                       \
    }                                                                                     \
  } while (false)
#else
#define QV_ASSERT(cond, why) \
  do {                       \
    (void)sizeof(cond);      \
  } while (false)
#endif
