// The tables two programs list of the data source "Qelvo": isql's `help`
// (SQLTables), and a second program of the tests (client/list_tables.c,
// built as odbc_list_tables), which lists tables and their columns through
// unixODBC as any program does. Each connects afresh.
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "platform/odbc/tests/CommandLines.h"
#include "platform/odbc/tests/IsqlSession.h"

namespace odbc_test {

// What the second program prints of the tables matching `pattern` (LIKE):
// a line "TABLE name|type" for each, then a line per column, "COLUMN
// name|type name|SQL type|COLUMN_SIZE|BUFFER_LENGTH", as the driver gives
// them.
inline std::vector<std::string> ListedBySecondProgram(const std::string& pattern) {
  CommandLines run = RunCommandLines(std::string(SCRIVEL_ODBC_LIST_TABLES) + " Qelvo '" + pattern + "' 2>&1");
  if (!run.started) return {"list_tables did not start"};
  if (!run.exitedZero) run.lines.push_back("list_tables failed");
  return run.lines;
}

// The names of the tables isql's `help` lists.
inline std::vector<std::string> ListedByIsql() {
  std::vector<std::string> names;
  for (const std::string& line : RunIsql({"help"})) {
    // "||name|TABLE|": qualifier, owner, name, type, remarks.
    const size_t first = line.find('|'), second = line.find('|', first + 1), third = line.find('|', second + 1);
    if (third == std::string::npos || line.compare(third + 1, 6, "TABLE|") != 0) continue;
    names.push_back(line.substr(second + 1, third - second - 1));
  }
  return names;
}

}  // namespace odbc_test
