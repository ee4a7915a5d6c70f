#pragma once
// The coroutine types the step routines use. Some standard libraries (a browser build's) still ship
// them as <experimental/coroutine> only; there their names are brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
