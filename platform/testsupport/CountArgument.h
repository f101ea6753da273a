// The numbers a long-run program takes on its command line (a first seed, a
// count, a length): each argument is a whole decimal number or the program
// prints its usage and exits 2, so that a mistyped argument never runs the
// defaults in its place.
#pragma once

#include <cstring>

namespace testsupport {

// Reads `text` as a decimal number from 0 to `max`, digits only (no sign, no
// blanks, no other characters); false for anything else, `value` unchanged.
inline bool ReadCountArgument(const char* text, unsigned long long max, unsigned long long& value) {
  if (!text || !*text) return false;
  unsigned long long v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    const auto digit = static_cast<unsigned long long>(*p - '0');
    if (digit > max || v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

// Whether `text` asks for the usage ("--help" or "-h").
inline bool IsHelpArgument(const char* text) {
  return text && (std::strcmp(text, "--help") == 0 || std::strcmp(text, "-h") == 0);
}

}  // namespace testsupport
