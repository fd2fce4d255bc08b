#pragma once
// The coroutine support types under one name, from whichever header the
// standard library has: <coroutine>, or <experimental/coroutine> in the older
// libc++ that the browser build's compiler brings. Coroutine code names them
// as qv::coroutine_handle and friends, never through std directly.

#if __has_include(<coroutine>)
#include <coroutine>
namespace qv {
namespace coroutine_library = std;
}
#else
#include <experimental/coroutine>
namespace qv {
namespace coroutine_library = std::experimental;
}
#endif

namespace qv {

template <class Promise = void>
using coroutine_handle = coroutine_library::coroutine_handle<Promise>;
using coroutine_library::noop_coroutine;
using coroutine_library::suspend_always;
using coroutine_library::suspend_never;

}  // namespace qv
