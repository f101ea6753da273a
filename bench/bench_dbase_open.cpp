// Opening a dBase table for reading with DbaseFile::Open, which checks its
// header first (every statement on a table of the data source opens its
// file, an export twice a row): a table of 8 fields, as a parts list
// exports, and one of 255 fields.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/odbc/DbaseFile.h"

namespace {

using platform::odbc::DbaseField;
using platform::odbc::DbaseFile;
using platform::odbc::DbaseValue;

// A table of `count` fields (texts, integers, numbers, dates and logicals
// in turn) and 100 records, in a folder of its own.
struct Table {
  explicit Table(int count) {
    std::string pattern = (std::filesystem::temp_directory_path() / "scrivel-bench-XXXXXX").string();
    dir = ::mkdtemp(pattern.data());
    path = dir + "/table.dbf";
    const DbaseField kinds[] = {{"", 'C', 24, 0}, {"", 'N', 11, 0}, {"", 'N', 15, 2}, {"", 'D', 8, 0}, {"", 'L', 1, 0}};
    const char* values[] = {"GB/T 5780-2000", "42", "12.50", "2024-05-06", "T"};
    std::vector<DbaseField> fields;
    std::vector<DbaseValue> record;
    for (int i = 0; i < count; ++i) {
      DbaseField f = kinds[i % 5];
      char name[16];
      std::snprintf(name, sizeof name, "F%d", i + 1);
      f.name = name;
      fields.push_back(f);
      record.push_back(DbaseValue{false, values[i % 5]});
    }
    std::string error, state;
    auto file = DbaseFile::Create(path, fields, error);
    for (int r = 0; file && r < 100; ++r) file->AppendRecord(record, state, error);
  }
  ~Table() { std::filesystem::remove_all(dir); }

  std::string dir;
  std::string path;
};

void BM_DbaseFileOpen(benchmark::State& state) {
  const Table table(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto file = DbaseFile::Open(table.path, false);
    if (!file || file->RecordCount() != 100) state.SkipWithError("the table does not open");
    benchmark::DoNotOptimize(file);
  }
}

BENCHMARK(BM_DbaseFileOpen)->Arg(8)->Arg(255)->Unit(benchmark::kMicrosecond);

}  // namespace
