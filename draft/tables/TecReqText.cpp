/*
 * Splits requirement text into numbered items and joins it back, and reads and writes .tec files.
 * ReadTecFile keeps the first line as the title and feeds the rest to a CTecItemCollector, which
 * uses TecItemNumber to open a new item or extend the current one. Finish must follow the last
 * line, or that item is lost. Writes go through ReplaceTextFileBytes, which reports a failure with
 * the path.
 */
#include "draft/tables/TecReqText.h"

#include <climits>
#include <span>

#include "platform/core/FileReplace.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathResolve.h"
#include "platform/core/StdioFile.h"

namespace {
const char* const kOpenFailed = "打开文件[%s]未能成功.";
}

bool IsBlank(char c) { return c == 9 || c == 10 || c == 13 || c == 32; }

void TrimBlanks(CStringA& text) {
  const std::string& s = text.str();
  size_t first = 0;
  size_t last = s.size();
  while (first < last && IsBlank(s[first])) ++first;
  while (last > first && IsBlank(s[last - 1])) --last;
  // When there is nothing to trim, the text is left untouched. Otherwise "  1.abc\r" gives first 2
  // and last 7, so the result is "1.abc".
  if (first == 0 && last == s.size()) return;
  text = CStringA(s.substr(first, last - first).c_str());
}

int TecItemNumber(const CStringA& line) {
  const int dot = line.Find('.');
  // A line with no dot (Find gives -1), a dot in the first place or a leading zero gives 0:
  // "012.x" and ".5" give 0, while "12.x" gives 12.
  if (dot <= 0 || line[0] == '0') return 0;
  int n = 0;
  for (int i = 0; i < dot; ++i) {
    const char c = line[i];
    if (c < '0' || c > '9') return 0;
    // A number too large for an int still starts an item: it is given as
    // the largest int.
    n = n > (INT_MAX - 9) / 10 ? INT_MAX : n * 10 + (c - '0');
  }
  return n;
}

void CTecItemCollector::AddLine(CStringA line) {
  TrimBlanks(line);
  if (line.IsEmpty()) return;
  if (TecItemNumber(line) > 0) {
    Finish();
    // The number and its first dot are dropped, so "3.Paint" starts the item "Paint\r\n".
    current_ = line.Mid(line.Find('.') + 1) + "\r\n";
  } else {
    // Lines before the first numbered one also form an item of their own, since current_ starts
    // empty.
    current_ += line + "\r\n";
  }
}

void CTecItemCollector::Finish() {
  if (!current_.IsEmpty()) items_.Add(current_);
  current_.Empty();
}

CStringA FormatTecItems(const CStringArray& items) {
  CStringA out;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    CStringA item;
    item.Format("%d.%s", static_cast<int>(i + 1), static_cast<const char*>(items[i]));
    if (item.IsEmpty() || item[item.GetLength() - 1] != '\n') item += "\r\n";
    out += item;
  }
  return out;
}

CStringA FormatTecFile(const CStringA& title, const CStringArray& items) {
  return title + "\r\n" + FormatTecItems(items);
}

BOOL ReadTecFile(const char* path, CStringA& title, CStringArray& items) {
  CStdioFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeText)) return FALSE;
  CStringA line;
  bool first = true;
  CTecItemCollector collector(items);
  while (file.ReadString(line)) {
    if (first) {
      first = false;
      TrimBlanks(line);
      // The first line is consumed even when the title already held text and is kept.
      if (title.IsEmpty()) title = line;
      continue;
    }
    collector.AddLine(line);
  }
  collector.Finish();
  file.Close();
  return TRUE;
}

BOOL ReplaceTextFileBytes(const char* path, const CStringA& bytes) {
  const std::string& s = bytes.str();
  const int error = platform::ReplaceFileBytes(
      platform::ResolvePath(path), std::span<const BYTE>(reinterpret_cast<const BYTE*>(s.data()), s.size()), true);
  if (error == 0) return TRUE;
  CStringA message;
  message.Format(kOpenFailed, path);
  AfxMessageBox(message);
  return FALSE;
}

BOOL WriteTecFile(const char* path, const CStringA& title, const CStringArray& items) {
  return ReplaceTextFileBytes(path, FormatTecFile(title, items));
}
