// Checks that undo recordings and route-change batches are opened and closed
// only through their scope classes: reports every direct call of a bracket's
// opening or closing member ("BeginUndoRecording", "EndDynamicRouteChanges",
// ...) in the libraries, the examples and the benchmarks as "file:line: ...".
// Declarations and definitions of those members are not calls. Exit status 1
// when a call is found, 2 when the project root cannot be read.
//
//   check_scopes <project root>
//
// Tests (any "tests" folder) may call the members directly: some are about
// the members themselves. The places below implement a bracket or hold one
// that no scope can (see the reasons); a bracket that goes from one object
// to another goes with its scope.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A call on a line of `file` that holds `text` (any line when empty) is
// allowed, for the reason given.
struct Allowed {
  const char* file;
  const char* text;
  const char* reason;
};

const Allowed kAllowed[] = {
    {"diagram/model/undo/UndoRecordingScope.cpp", "", "the scope class of recordings and diagram batches"},
    {"diagram/model/canvas/RouterChangeScope.cpp", "", "the scope class of a router's batch"},
    {"diagram/model/canvas/DiagramRouting.cpp", "if (m_pRouter) m_pRouter->", "the diagram's batch is its router's"},
    {"diagram/model/document/DrawDoc.cpp", "",
     "the document's own replay: it holds its recording and the routers' batches across a replay that a nested "
     "undo may finish"},
    {"diagram/model/canvas/ArcRouter.cpp", "Changes();", "the router's own change depth, reset without routing on failure"},
    {"diagram/routing/SegmentArcRouter.cpp", "Changes();", "the router's own change depth"},
};

const char* const kFolders[] = {"platform", "draft", "diagram", "examples", "bench"};

// The members that open or close a bracket.
const std::regex kBracketCall(
    R"(\b(Begin|End)(UndoRecording|DynamicRouteChanges|RouterChanges|Changes)\s*\()");

// Tests and the test support (a test document that refuses recordings
// forwards to the real one) drive the brackets themselves.
bool IsTestFile(const std::string& path) {
  const std::string p = "/" + path;
  return p.find("/tests/") != std::string::npos || p.find("/testsupport/") != std::string::npos;
}

// The line without its comment and string literals.
std::string Code(const std::string& line, bool& inBlockComment) {
  std::string code;
  for (size_t i = 0; i < line.size(); ++i) {
    if (inBlockComment) {
      if (line.compare(i, 2, "*/") == 0) {
        inBlockComment = false;
        ++i;
      }
      continue;
    }
    if (line.compare(i, 2, "//") == 0) break;
    if (line.compare(i, 2, "/*") == 0) {
      inBlockComment = true;
      ++i;
      continue;
    }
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

// Whether the name at `at` is declared or defined rather than called: a type
// name stands before it (past a "Class::" qualifier).
bool IsDeclaration(const std::string& code, size_t at) {
  size_t end = at;
  while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
  // A qualifier "Class::" is part of the declared name.
  if (end >= 2 && code.compare(end - 2, 2, "::") == 0) {
    end -= 2;
    while (end > 0 && (std::isalnum(static_cast<unsigned char>(code[end - 1])) || code[end - 1] == '_')) --end;
    while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1]))) --end;
  }
  if (end == 0) return false;
  const char before = code[end - 1];
  if (end >= 2 && (code.compare(end - 2, 2, "->") == 0 || code.compare(end - 2, 2, "&&") == 0)) return false;
  if (before == '*' || before == '&' || before == '>') return true;
  if (!(std::isalnum(static_cast<unsigned char>(before)) || before == '_')) return false;
  size_t start = end;
  while (start > 0 && (std::isalnum(static_cast<unsigned char>(code[start - 1])) || code[start - 1] == '_')) --start;
  const std::string word = code.substr(start, end - start);
  return word != "return" && word != "else" && word != "do" && word != "throw" && word != "co_return";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: check_scopes <project root>\n";
    return 2;
  }
  const fs::path root(argv[1]);
  if (!fs::is_directory(root / "diagram")) {
    std::cerr << argv[1] << ": not the project root\n";
    return 2;
  }
  std::vector<std::string> files;
  for (const char* folder : kFolders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
      files.push_back(fs::relative(entry.path(), root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());

  int found = 0;
  for (const std::string& file : files) {
    if (IsTestFile(file)) continue;
    std::ifstream in(root / file);
    std::string line;
    bool inBlockComment = false;
    for (int number = 1; std::getline(in, line); ++number) {
      // Most lines name no bracket member: the pattern runs only on those that may.
      if (line.find("Changes") == std::string::npos && line.find("UndoRecording") == std::string::npos &&
          line.find("/*") == std::string::npos && line.find("*/") == std::string::npos) {
        continue;
      }
      const std::string code = Code(line, inBlockComment);
      if (std::any_of(std::begin(kAllowed), std::end(kAllowed), [&](const Allowed& allowed) {
            return file == allowed.file && line.find(allowed.text) != std::string::npos;
          })) {
        continue;
      }
      for (std::sregex_iterator it(code.begin(), code.end(), kBracketCall), last; it != last; ++it) {
        const size_t at = static_cast<size_t>(it->position(0));
        if (IsDeclaration(code, at)) continue;
        std::cout << file << ":" << number << ": calls " << (*it)[1] << (*it)[2]
                  << " by hand; open the bracket through its scope (CUndoRecordingScope, GestureRecording, "
                     "RouterChangeScope)\n";
        ++found;
      }
    }
  }
  if (found) std::cout << found << " bracket call(s) outside the scope classes\n";
  return found ? 1 : 0;
}
