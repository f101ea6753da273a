// Converting the short texts a window measures and draws (a table cell's
// text), GBK to UTF-16 and back, one conversion at a time as the drawing
// code makes them.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Charset.h"

namespace {

// "名称 M12 螺栓" in GBK.
const std::string kCell = "\xC3\xFB\xB3\xC6 M12 \xC2\xDD\xCB\xA8";

void BM_GbkToUtf16(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::GbkToUtf16(kCell));
}
BENCHMARK(BM_GbkToUtf16);

void BM_Utf16ToGbk(benchmark::State& state) {
  const std::u16string cell = platform::GbkToUtf16(kCell);
  for (auto _ : state) benchmark::DoNotOptimize(platform::Utf16ToGbk(cell));
}
BENCHMARK(BM_Utf16ToGbk);

}  // namespace
