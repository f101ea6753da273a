#include "diagram/model/canvas/CopyStamp.h"

#include <atomic>
#include <cstdint>
#include <ctime>

LONG NextCopyStamp() {
  static std::atomic<uint32_t> last{0};
  const auto now = static_cast<uint32_t>(std::time(nullptr));
  uint32_t previous = last.load();
  uint32_t stamp = 0;
  do {
    stamp = now > previous ? now : previous + 1;
    // A new diagram's last pasted copy is 0, which no copy may match.
    if (stamp == 0) stamp = 1;
  } while (!last.compare_exchange_weak(previous, stamp));
  return static_cast<LONG>(stamp);
}
