// Checks that the diagram's tests can put back every class-wide value they
// change: reads every header of ScrivelDiagram's libraries, finds each data
// member a class declares static (its class-wide values: options, gesture
// state, caches), and reports as "file:line: ..." each one that the test
// helper diagram/testsupport/ClassWideState.h names nowhere, neither in its
// code (saved and put back) nor on a line of its list of values left alone
// ("//   not saved: Class::member  reason"). A name on that list that is no
// class-wide value of the headers is reported too. Exit status 1 when
// anything is reported, 2 when the project root cannot be read.
//
//   check_class_wide_state <project root>
//
// A member is named "Class::member" after its innermost class. Constants are
// not values a test changes: members declared constexpr or const (a pointer
// whose target alone is const is no constant) are left out.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char kHelper[] = "diagram/testsupport/ClassWideState.h";
const char kNotSavedMark[] = "not saved:";

struct Member {
  std::string name;  // Class::member
  std::string file;
  int line = 0;
};

// The text without comments and with the contents of string and character
// literals removed; newlines are kept so that offsets give line numbers.
std::string StripComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      if (i < text.size()) out += '\n';
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i)
        if (text[i] == '\n') out += '\n';
      ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      out += c;
      for (++i; i < text.size() && text[i] != c; ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '\n') out += '\n';
      }
      out += c;
      continue;
    }
    out += c;
  }
  return out;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (IsWordChar(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The class a statement that opens a brace begins, or "" when it is none
// (a function body, a namespace, an enumeration, an initialiser).
std::string ClassHead(const std::string& statement, bool& isClass) {
  static const std::regex kHead(R"((?:^|[\s>])(class|struct|union)\s+([^:{(;]*))");
  isClass = false;
  std::smatch m;
  if (statement.find('(') != std::string::npos && statement.find("template") == std::string::npos) return "";
  if (!std::regex_search(statement, m, kHead)) return "";
  if (std::regex_search(statement, std::regex(R"(\benum\b)"))) return "";
  isClass = true;
  std::string name;
  for (const std::string& word : Words(m[2].str()))
    if (word != "final" && word != "alignas") name = word;
  return name;
}

// The declared name of a static data member's statement (after "static"),
// or "" when the statement declares a function or a constant.
std::string StaticDataName(std::string statement) {
  static const std::regex kAccess(R"(\b(public|protected|private)\s*:(?!:))");
  statement = std::regex_replace(statement, kAccess, " ");
  std::vector<std::string> words = Words(statement);
  // "static" first, after "inline" or a template head at most.
  size_t at = 0;
  while (at < words.size() && (words[at] == "inline" || words[at] == "template")) ++at;
  if (at >= words.size() || words[at] != "static") return "";
  if (std::find(words.begin(), words.end(), "constexpr") != words.end()) return "";
  // The declarator ends at an initialiser.
  size_t end = statement.size();
  for (const char* stop : {"=", "{"}) end = std::min(end, statement.find(stop));
  std::string declarator = statement.substr(0, end);
  // A pointer to a function is data; any other parenthesis makes a function.
  static const std::regex kFunctionPointer(R"(\(\s*[*&]\s*(\w+)\s*\))");
  std::smatch m;
  if (std::regex_search(declarator, m, kFunctionPointer)) return m[1].str();
  if (declarator.find('(') != std::string::npos) return "";
  // An array's bounds are no part of the name.
  declarator = declarator.substr(0, declarator.find('['));
  const std::vector<std::string> declared = Words(declarator);
  if (declared.empty()) return "";
  const std::string name = declared.back();
  // A constant cannot change: const after the last '*' (or anywhere, for
  // no pointer) makes the member itself one.
  const size_t star = declarator.rfind('*');
  const std::vector<std::string> own = Words(star == std::string::npos ? declarator : declarator.substr(star));
  if (std::find(own.begin(), own.end(), "const") != own.end()) return "";
  return name;
}

// Every class-wide data member the header declares.
std::vector<Member> ClassWideMembers(const std::string& file, const std::string& text) {
  const std::string code = StripComments(text);
  std::vector<Member> members;
  // Open braces: the class they open, or "" for any other brace.
  std::vector<std::pair<bool, std::string>> scopes;
  std::string statement;
  size_t statementStart = 0;
  std::vector<size_t> lineStarts = {0};
  for (size_t i = 0; i < code.size(); ++i)
    if (code[i] == '\n') lineStarts.push_back(i + 1);
  auto lineOf = [&lineStarts](size_t offset) {
    return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
  };
  auto inClass = [&scopes]() { return !scopes.empty() && scopes.back().first; };
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '#' && statement.find_first_not_of(" \t\r\n") == std::string::npos) {
      // A preprocessor line, with its continuations.
      while (i < code.size() && code[i] != '\n') {
        if (code[i] == '\\' && i + 1 < code.size()) ++i;
        ++i;
      }
      continue;
    }
    if (c == '{') {
      bool isClass = false;
      const std::string name = ClassHead(statement, isClass);
      if (!isClass && inClass() && !StaticDataName(statement + ";").empty()) {
        // A braced initialiser of a static member: part of the statement.
        int depth = 0;
        for (; i < code.size(); ++i) {
          if (code[i] == '{') ++depth;
          if (code[i] == '}' && --depth == 0) break;
        }
        continue;
      }
      scopes.push_back({isClass, name});
      statement.clear();
      statementStart = i + 1;
      continue;
    }
    if (c == '}') {
      if (!scopes.empty()) scopes.pop_back();
      statement.clear();
      statementStart = i + 1;
      continue;
    }
    if (c == ';') {
      if (inClass()) {
        const std::string name = StaticDataName(statement);
        if (!name.empty()) {
          // The line of its "static" (past an access specifier before it).
          static const std::regex kStatic(R"(\bstatic\b)");
          std::smatch m;
          const std::string text = code.substr(statementStart, i - statementStart);
          const size_t at = std::regex_search(text, m, kStatic) ? statementStart + static_cast<size_t>(m.position(0)) : i;
          members.push_back({scopes.back().second + "::" + name, file, lineOf(at)});
        }
      }
      statement.clear();
      statementStart = i + 1;
      continue;
    }
    statement += c;
  }
  return members;
}

bool IsHeaderOfTheLibrary(const std::string& path) {
  const std::string p = "/" + path;
  if (p.size() < 2 || p.compare(p.size() - 2, 2, ".h") != 0) return false;
  for (const char* folder : {"/tests/", "/testsupport/", "/fuzz/"})
    if (p.find(folder) != std::string::npos) return false;
  return true;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: check_class_wide_state <project root>\n";
    return 2;
  }
  const fs::path root(argv[1]);
  if (!fs::is_directory(root / "diagram") || !fs::is_regular_file(root / kHelper)) {
    std::cerr << argv[1] << ": not the project root (no diagram/ with " << kHelper << ")\n";
    return 2;
  }
  std::vector<std::string> headers;
  for (const auto& entry : fs::recursive_directory_iterator(root / "diagram")) {
    if (!entry.is_regular_file()) continue;
    const std::string path = fs::relative(entry.path(), root).generic_string();
    if (IsHeaderOfTheLibrary(path)) headers.push_back(path);
  }
  std::sort(headers.begin(), headers.end());
  std::vector<Member> members;
  for (const std::string& header : headers) {
    const std::vector<Member> found = ClassWideMembers(header, ReadFile(root / header));
    members.insert(members.end(), found.begin(), found.end());
  }

  // What the helper names: in its code, and on its list of values left alone.
  const std::string helper = ReadFile(root / kHelper);
  const std::string helperCode = StripComments(helper);
  std::map<std::string, int> notSaved;
  {
    std::istringstream lines(helper);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      const size_t mark = line.find(kNotSavedMark);
      if (mark == std::string::npos || line.find("//") > mark) continue;
      std::istringstream rest(line.substr(mark + sizeof(kNotSavedMark) - 1));
      std::string name;
      if (rest >> name) notSaved[name] = number;
    }
  }
  auto namedInCode = [&helperCode](const std::string& name) {
    for (size_t at = helperCode.find(name); at != std::string::npos; at = helperCode.find(name, at + 1)) {
      const bool startsWord = at == 0 || !IsWordChar(helperCode[at - 1]);
      const size_t end = at + name.size();
      const bool endsWord = end >= helperCode.size() || !IsWordChar(helperCode[end]);
      if (startsWord && endsWord) return true;
    }
    return false;
  };

  int found = 0;
  std::set<std::string> known;
  for (const Member& member : members) {
    known.insert(member.name);
    if (namedInCode(member.name) || notSaved.count(member.name)) continue;
    std::cout << member.file << ":" << member.line << ": the class-wide value " << member.name
              << " is neither saved by " << kHelper << " nor on its list of values not saved\n";
    ++found;
  }
  for (const auto& [name, line] : notSaved) {
    if (known.count(name)) continue;
    std::cout << kHelper << ":" << line << ": " << name << " is listed as not saved but is no class-wide value of "
              << "the diagram's headers\n";
    ++found;
  }
  if (found) std::cout << found << " class-wide value(s) a test could not put back\n";
  return found ? 1 : 0;
}
