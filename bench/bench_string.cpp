// Reversing a GBK text of 100 to 100,000 characters, about half of them
// double-byte: the time should grow with the length and no faster.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/String.h"

namespace {

// "表", "螺", "乗" (trail byte '\') and "擦" in GBK, between ASCII letters.
const char* const kCharacters[] = {"a", "\xB1\xED", "b", "\xC2\xDD", "c", "\x81\x5C", "d", "\xB2\xC1"};

CStringA MixedText(int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) text += kCharacters[i % 8];
  return CStringA(text);
}

// Reversing twice gives the text back, so the loop reverses one string in
// place and copies nothing.
void BM_MakeReverse(benchmark::State& state) {
  CStringA text = MixedText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    text.MakeReverse();
    benchmark::DoNotOptimize(text.GetString());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeReverse)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Arg(100000)->Complexity(benchmark::oN);

}  // namespace
