// The output of a shell command, a line each, for tests that check what
// other programs (isql, dbfdump, a Python program) make of the data source.
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace odbc_test {

struct CommandLines {
  bool started = false;     // the shell ran
  bool exitedZero = false;  // and the command exited with status 0
  // What it printed on standard output, the last line also when it does
  // not end in a newline.
  std::vector<std::string> lines;
};

inline CommandLines RunCommandLines(const std::string& command) {
  CommandLines out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  out.started = true;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    out.lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) out.lines.push_back(line);
  const int status = ::pclose(pipe);
  out.exitedZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

}  // namespace odbc_test
