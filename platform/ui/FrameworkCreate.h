// The framework's window classes each declare a Create of their own (a
// button from its text, a dialog from its template, a frame with its menu),
// which hides the Create overloads of the class they derive from, CWnd's
// virtual ones among them, as the framework's classes do: a window is made
// through the Create of its own class. clang warns about each such hiding
// (-Woverloaded-virtual); these two macros, put around such a declaration,
// switch that one warning off there alone. gcc does not warn about it under
// -Wall, and would warn about a clang pragma, so it sees nothing.
#pragma once

#if defined(__clang__)
#define SCRIVEL_FRAMEWORK_CREATE_BEGIN \
  _Pragma("clang diagnostic push") _Pragma("clang diagnostic ignored \"-Woverloaded-virtual\"")
#define SCRIVEL_FRAMEWORK_CREATE_END _Pragma("clang diagnostic pop")
#else
#define SCRIVEL_FRAMEWORK_CREATE_BEGIN
#define SCRIVEL_FRAMEWORK_CREATE_END
#endif
