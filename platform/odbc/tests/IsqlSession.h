// unixODBC's isql on the data source "Qelvo", for tests that check what any
// other ODBC program sees of the data source (the build's set-up is in the
// tests' environment, which isql inherits).
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/odbc/tests/CommandLines.h"
#include "platform/odbc/tests/DataSourceFiles.h"

namespace odbc_test {

// Runs the statements (UTF-8, one a line) through `isql -v -b -c -d'|'` and
// gives what it printed, a line each: a result's column names first, then
// its rows, values split by '|'; an error as the driver's message. The
// counts isql adds ("SQLRowCount returns 1", "2 rows fetched") are left
// out. `prefix` goes before the command (variables, or a program that runs
// isql).
inline std::vector<std::string> RunIsql(const std::vector<std::string>& statements, const std::string& prefix = "") {
  char input[] = "/tmp/scrivel-isql-XXXXXX";
  const int fd = ::mkstemp(input);
  if (fd < 0) return {"cannot make the input of isql"};
  ::close(fd);
  {
    std::ofstream out(input);
    for (const std::string& s : statements) out << s << "\n";
  }
  std::vector<std::string> lines;
  const CommandLines run = RunCommandLines(prefix + "isql Qelvo -v -b -c -d'|' < " + input + " 2>&1");
  for (const std::string& line : run.lines) {
    const bool count = line.rfind("SQLRowCount returns ", 0) == 0 ||
                       (line.size() > 13 && line.compare(line.size() - 13, 13, " rows fetched") == 0);
    if (!count) lines.push_back(line);
  }
  if (!run.started) {
    lines.push_back("isql did not start");
  } else if (!run.exitedZero && lines.empty()) {
    lines.push_back("isql failed");
  }
  ::unlink(input);
  return lines;
}

// An isql session on the data source that stays open while the test
// works, its statements sent one at a time (isql -v -b, which prints
// "SQLRowCount returns N" when a change is done), and what it prints read
// as it comes: another program's transaction held open. `prefix` goes
// before the command, as RunIsql's does.
class IsqlProcess {
 public:
  explicit IsqlProcess(const std::string& prefix = "") {
    const std::string command = "exec " + prefix + "isql Qelvo -v -b";
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
      ::close(in[0]), ::close(in[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0), ::dup2(out[1], 1), ::dup2(out[1], 2);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]), ::close(out[1]);
    input_ = in[1];
    output_ = ::fdopen(out[0], "r");
  }
  ~IsqlProcess() { Finish(); }
  IsqlProcess(const IsqlProcess&) = delete;
  IsqlProcess& operator=(const IsqlProcess&) = delete;

  bool Send(const std::string& statement) {
    const std::string line = statement + "\n";
    return input_ >= 0 && ::write(input_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  }
  // Reads what isql prints up to a line holding `text`; false when isql
  // ends first. The lines read are kept in `printed`.
  bool WaitFor(const std::string& text) {
    if (!output_) return false;
    std::string line;
    for (int c; (c = std::fgetc(output_)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      printed.push_back(line);
      if (line.find(text) != std::string::npos) return true;
      line.clear();
    }
    return false;
  }
  // Ends isql's input and waits for it to exit.
  void Finish() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    if (output_) {
      WaitFor(std::string(1, '\n'));  // no line holds one: read to the end
      std::fclose(output_);
    }
    output_ = nullptr;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  std::vector<std::string> printed;

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  FILE* output_ = nullptr;
};

}  // namespace odbc_test
