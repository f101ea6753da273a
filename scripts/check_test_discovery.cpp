// Checks that every GoogleTest executable's tests are discovered with a time
// limit that only catches a hang: reports each call of CMake's
// gtest_discover_tests that passes no DISCOVERY_TIMEOUT (CMake's default of
// five seconds fails a whole test run on a busy machine) as
// "file:line: ...". The build registers its test executables through
// scrivel_discover_tests (cmake/ScrivelBuild.cmake), which passes the limit.
// Exit status 1 when such a call is found, 2 when the project root cannot be
// read.
//
//   check_test_discovery <project root>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kFolders[] = {"cmake", "platform", "draft", "diagram", "examples", "bench"};
const std::string kCall = "gtest_discover_tests";

bool IsCMakeFile(const fs::path& path) {
  return path.filename() == "CMakeLists.txt" || path.extension() == ".cmake";
}

// The line without its comment ("#" to the end) and with each quoted argument
// emptied, so that neither a comment nor a string reads as a call or a limit.
std::string Code(const std::string& line) {
  std::string code;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#') break;
    if (line[i] == '"') {
      code += "\"\"";
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\') ++i;
      }
      continue;
    }
    code += line[i];
  }
  return code;
}

// Whether `code` names the command at `at` as a word, followed by "(".
bool IsCallAt(const std::string& code, size_t at) {
  const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  if (at > 0 && isName(code[at - 1])) return false;
  size_t next = at + kCall.size();
  while (next < code.size() && (code[next] == ' ' || code[next] == '\t')) ++next;
  return next == code.size() || code[next] == '(';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: check_test_discovery <project root>\n";
    return 2;
  }
  const fs::path root(argv[1]);
  std::error_code error;
  if (!fs::is_directory(root, error)) {
    std::cerr << argv[1] << ": not a folder\n";
    return 2;
  }
  std::vector<std::string> files;
  if (fs::is_regular_file(root / "CMakeLists.txt")) files.push_back("CMakeLists.txt");
  for (const char* folder : kFolders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (entry.is_regular_file() && IsCMakeFile(entry.path())) {
        files.push_back(fs::relative(entry.path(), root).generic_string());
      }
    }
  }
  std::sort(files.begin(), files.end());

  int found = 0;
  for (const std::string& file : files) {
    std::ifstream in(root / file);
    std::vector<std::string> code;
    for (std::string line; std::getline(in, line);) code.push_back(Code(line));
    for (size_t number = 0; number < code.size(); ++number) {
      for (size_t at = code[number].find(kCall); at != std::string::npos; at = code[number].find(kCall, at + 1)) {
        if (!IsCallAt(code[number], at)) continue;
        // The call's arguments run to its closing parenthesis, over lines.
        std::string arguments;
        int depth = 0;
        bool closed = false;
        for (size_t l = number; l < code.size() && !closed; ++l) {
          const std::string& text = code[l];
          for (size_t i = (l == number ? at + kCall.size() : 0); i < text.size() && !closed; ++i) {
            if (text[i] == '(') ++depth;
            if (text[i] == ')' && --depth == 0) closed = true;
            arguments += text[i];
          }
          arguments += ' ';
        }
        if (arguments.find("DISCOVERY_TIMEOUT") != std::string::npos) continue;
        std::cout << file << ":" << number + 1 << ": " << kCall
                  << " without DISCOVERY_TIMEOUT; register the tests with scrivel_discover_tests "
                     "(cmake/ScrivelBuild.cmake)\n";
        ++found;
      }
    }
  }
  if (found) std::cout << found << " test executable(s) discovered without a time limit\n";
  return found ? 1 : 0;
}
