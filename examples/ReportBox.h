// Which message boxes report a failure, for the example hosts: one that
// offers only OK and is not marked as information, or one with the error
// icon. A question may take its default answer; a report comes only where
// the host's step or script expects it, and otherwise fails the run.
#pragma once

#include "platform/core/WinConstants.h"

namespace examplehost {

inline bool ReportsFailure(UINT type) {
  const UINT icon = type & MB_ICONMASK;
  return icon == MB_ICONERROR || ((type & MB_TYPEMASK) == MB_OK && icon != MB_ICONINFORMATION);
}

}  // namespace examplehost
