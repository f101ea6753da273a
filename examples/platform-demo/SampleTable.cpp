/*
 * Builds the demo stock table in two passes. It creates the file from a fixed list of six fields
 * and appends three rows, closing the file only if every append succeeds. It then reopens the file
 * and compares the field count, the record count and which values are null against what it wrote.
 * Any failure sets `error` and returns false at once.
 */
#include "examples/platform-demo/SampleTable.h"

#include <memory>
#include <vector>

#include "platform/odbc/DbaseFile.h"

namespace demo {

namespace {

using platform::odbc::DbaseField;
using platform::odbc::DbaseFile;
using platform::odbc::DbaseValue;

DbaseValue Text(const char* text) { return DbaseValue{false, text, false}; }
// A value-initialized DbaseValue. It stands for the missing date in the third row.
DbaseValue Null() { return DbaseValue{}; }

}  // namespace

bool WriteSampleTable(const std::string& path, std::string& summary, std::string& error) {
  const std::vector<DbaseField> fields = {
      {"ITEM", 'C', 12, 0},  {"QTY", 'N', 5, 0},      {"PRICE", 'N', 8, 2},
      {"WEIGHT", 'F', 10, 3}, {"DELIVERED", 'D', 8, 0}, {"INSTOCK", 'L', 1, 0},
  };
  const std::vector<std::vector<DbaseValue>> rows = {
      {Text("bolt M8"), Text("120"), Text("0.35"), Text("0.016"), Text("2026-03-02"), Text("T")},
      {Text("nut M8"), Text("200"), Text("0.12"), Text("0.005"), Text("2026-03-02"), Text("T")},
      {Text("washer 8"), Text("0"), Text("0.05"), Text("0.002"), Null(), Text("F")},
  };
  std::unique_ptr<DbaseFile> file = DbaseFile::Create(path, fields, error);
  if (!file) return false;
  for (const std::vector<DbaseValue>& row : rows) {
    std::string state;
    if (!file->AppendRecord(row, state, error)) {
      // The state the writer reports goes in front of its error, so the message tells where the
      // append stopped.
      error = state + ": " + error;
      return false;
    }
  }
  if (!file->Close(true, error)) return false;
  // The writer object is destroyed before the same path is opened for reading.
  file.reset();

  std::unique_ptr<DbaseFile> back = DbaseFile::Open(path, false);
  // Open can return null, so `back` is tested before any of its fields or records are read.
  if (!back || back->Fields().size() != fields.size() || back->RecordCount() != static_cast<int>(rows.size())) {
    error = "the table does not read back as written: " + path;
    return false;
  }
  for (int i = 0; i < back->RecordCount(); ++i) {
    const std::vector<DbaseValue> values = back->ReadRecord(i);
    for (size_t f = 0; f < fields.size(); ++f) {
      // Only the null flags are compared; the stored texts are not checked against the input.
      if (values[f].null != rows[i][f].null) {
        error = "row " + std::to_string(i + 1) + " does not read back as written: " + path;
        return false;
      }
    }
  }
  // The field description is fixed text, and only the row count is computed.
  summary = "fields ITEM C(12), QTY N(5), PRICE N(8,2), WEIGHT F(10,3), DELIVERED D, INSTOCK L; " +
            std::to_string(rows.size()) + " rows";
  return true;
}

}  // namespace demo
