// The demo's sample dBase table: a few rows of a stock list with a field of
// each kind the data source checks (text, number, float, date, logical), so
// that the values each field takes and refuses can be tried through any
// ODBC program.
#pragma once

#include <string>

namespace demo {

// Writes the table at `path` (a .dbf file, replaced when there) with the
// platform's dBase writer and reads it back; false, with `error` set, when
// it cannot be written whole or does not read back as written. `summary`
// tells its fields and rows.
bool WriteSampleTable(const std::string& path, std::string& summary, std::string& error);

}  // namespace demo
