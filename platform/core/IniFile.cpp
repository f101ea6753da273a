/*
 * Parses INI text into a list of lines that each keep their original bytes, and edits that list so
 * that Serialize writes every untouched line back exactly as it was read. Parse splits the input
 * at newlines, and ParseLine classifies each line as a section header, a key entry or neither.
 * Each line is decoded as UTF-8 when it is valid and as GBK otherwise. Lookups find section
 * headers by index and treat the lines up to the next header as that section's body. Set, Remove
 * and RemoveSection change only the lines they concern, building new lines with MakeSection and
 * MakeEntry.
 */
#include "platform/core/IniFile.h"

#include "platform/core/Charset.h"

namespace platform {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Checks well-formed UTF-8 by reading each multi-byte sequence into its code point. Lead bytes
// 0xC0, 0xC1 and 0xF5 upward are refused outright, which rules out two-byte overlong forms. For
// example, C3 A9 takes 3 from the lead byte, then (3 << 6) | 0x29 = 0xE9.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    char32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the input is invalid, which also keeps the reads below in
    // range.
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

// Bytes that are not valid UTF-8 are read as GBK, so a file in either encoding decodes without a
// hint.
std::u16string Decode(std::string_view bytes) {
  return IsValidUtf8(bytes) ? Utf8ToUtf16(bytes) : GbkToUtf16(bytes);
}

// Line breaks are not blanks here; Set rejects them separately with HasLineBreak.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f'; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Only ASCII letters fold, so names match case-insensitively for ASCII and exactly for everything
// else.
char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

bool IsQuote(char16_t c) { return c == u'"' || c == u'\''; }

// A value counts as quoted only when the same quote mark opens and closes it and it has at least
// two characters, so a lone quote stays as it is.
bool Quoted(std::u16string_view v) { return v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back(); }

bool HasLineBreak(std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; }

}  // namespace

IniFile::Line IniFile::ParseLine(std::string raw) {
  Line line;
  std::string_view bytes = raw;
  // A leading kBom is stripped only for decoding; raw still holds it, so Serialize writes it back.
  if (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  std::u16string text = Decode(bytes);
  std::u16string_view t = Trim(text);
  // A line that starts with '[' but has no ']' is neither a section nor an entry, and any text
  // after the ']' is ignored.
  if (!t.empty() && t.front() == u'[') {
    size_t close = t.find(u']');
    if (close != std::u16string_view::npos) {
      line.kind = Kind::Section;
      line.name = Trim(t.substr(1, close - 1));
    }
  } else if (!t.empty() && t.front() != u';') {
    size_t eq = t.find(u'=');
    if (eq != std::u16string_view::npos && !Trim(t.substr(0, eq)).empty()) {
      line.kind = Kind::Entry;
      line.name = Trim(t.substr(0, eq));
      std::u16string_view v = Trim(t.substr(eq + 1));
      // One pair of matching outer quotes is removed after trimming, so a quoted value keeps the
      // blanks inside its quotes.
      if (Quoted(v)) v = v.substr(1, v.size() - 2);
      line.value = v;
    }
  }
  // Moving raw in last is safe because name and value were copied out of text; raw is what
  // Serialize emits.
  line.raw = std::move(raw);
  return line;
}

IniFile IniFile::Parse(std::string_view bytes) {
  IniFile file;
  bool endSeen = false;
  size_t start = 0;
  // An input ending in a newline yields no extra empty line after it, and empty input yields no
  // lines.
  while (start < bytes.size()) {
    size_t nl = bytes.find('\n', start);
    size_t end = nl == std::string_view::npos ? bytes.size() : nl;
    std::string raw(bytes.substr(start, end - start));
    if (nl != std::string_view::npos) {
      // A carriage return is dropped only from lines that end in a newline. The first such line
      // decides lineEnd_ for the whole file, so mixed endings are written back in that one form.
      bool crlf = !raw.empty() && raw.back() == '\r';
      if (crlf) raw.pop_back();
      if (!endSeen) file.lineEnd_ = crlf ? "\r\n" : "\n";
      endSeen = true;
    }
    file.lines_.push_back(ParseLine(std::move(raw)));
    start = end + 1;
  }
  return file;
}

std::string IniFile::Serialize() const {
  std::string out;
  // Every line, the last one included, is followed by lineEnd_, so the output ends with a line end
  // even when the input did not.
  for (const Line& line : lines_) {
    out += line.raw;
    out += lineEnd_;
  }
  return out;
}

// Every matching header is returned in file order, so a section name repeated in the file yields
// several indices.
std::vector<size_t> IniFile::Sections(std::u16string_view section) const {
  std::vector<size_t> found;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::Section && SameName(lines_[i].name, section)) found.push_back(i);
  return found;
}

// The body runs up to the next header of any name, or to the end of lines_; a header with nothing
// after it gives header + 1.
size_t IniFile::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return i;
}

// Sections are searched in file order and the first matching key wins. Entries above the first
// header belong to no section and are never found.
std::optional<std::u16string> IniFile::Get(std::u16string_view section, std::u16string_view key) const {
  for (size_t header : Sections(section))
    for (size_t i = header + 1; i < SectionEnd(header); ++i)
      if (lines_[i].kind == Kind::Entry && SameName(lines_[i].name, key)) return lines_[i].value;
  return std::nullopt;
}

IniFile::Line IniFile::MakeSection(std::u16string_view section) {
  Line line;
  line.kind = Kind::Section;
  line.name = section;
  line.raw.push_back('[');
  line.raw += Utf16ToUtf8(section);
  line.raw.push_back(']');
  return line;
}

IniFile::Line IniFile::MakeEntry(std::u16string_view key, std::u16string_view value) {
  Line line;
  line.kind = Kind::Entry;
  line.name = key;
  line.value = value;
  // Quotes keep blanks at either end, and quotes that reading would strip.
  bool quote = Trim(value).size() != value.size() || Quoted(value);
  // For example, a value "x" given with its quotes becomes k=""x"", and ParseLine strips only the
  // outer pair, giving back "x".
  line.raw = Utf16ToUtf8(key) + "=" + (quote ? "\"" : "") + Utf16ToUtf8(value) + (quote ? "\"" : "");
  return line;
}

// Returns false, without any change, for names that would not read back as written. A ']' in a
// section would cut the name there, and an '=' in a key would split it. A key starting with '[' or
// ';' would parse as a header or a comment, outer blanks would be trimmed away, and line breaks
// would split the line.
bool IniFile::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  if (section.empty() || Trim(section).size() != section.size() || HasLineBreak(section) ||
      section.find(u']') != std::u16string_view::npos)
    return false;
  if (key.empty() || Trim(key).size() != key.size() || HasLineBreak(key) || key.find(u'=') != std::u16string_view::npos ||
      key.front() == u'[' || key.front() == u';')
    return false;
  if (HasLineBreak(value)) return false;

  std::vector<size_t> headers = Sections(section);
  for (size_t header : headers) {
    for (size_t i = header + 1; i < SectionEnd(header); ++i) {
      if (lines_[i].kind == Kind::Entry && SameName(lines_[i].name, key)) {
        // An entry whose value is unchanged keeps its raw text untouched, including any spacing or
        // quoting it had.
        if (lines_[i].value != value) lines_[i] = MakeEntry(key, value);
        return true;
      }
    }
  }
  if (!headers.empty()) {
    // After the last entry of the first section of that name.
    size_t at = headers.front() + 1;
    for (size_t i = at; i < SectionEnd(headers.front()); ++i)
      if (lines_[i].kind == Kind::Entry) at = i + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), MakeEntry(key, value));
    return true;
  }
  // A missing section is appended at the end, after a blank line unless the file is empty or
  // already ends in one.
  if (!lines_.empty() && !Trim(Decode(lines_.back().raw)).empty()) lines_.push_back(Line());
  lines_.push_back(MakeSection(section));
  lines_.push_back(MakeEntry(key, value));
  return true;
}

// Removes the key from every section of that name. inSection stays false until the first header,
// so entries above any header are never removed.
void IniFile::Remove(std::u16string_view section, std::u16string_view key) {
  std::vector<Line> kept;
  bool inSection = false;
  for (Line& line : lines_) {
    if (line.kind == Kind::Section) inSection = SameName(line.name, section);
    if (inSection && line.kind == Kind::Entry && SameName(line.name, key)) continue;
    kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
}

// Drops every header of that name together with its body, up to the next header of another name;
// lines before the first header always stay.
void IniFile::RemoveSection(std::u16string_view section) {
  std::vector<Line> kept;
  bool inSection = false;
  for (Line& line : lines_) {
    if (line.kind == Kind::Section) inSection = SameName(line.name, section);
    if (!inSection) kept.push_back(std::move(line));
  }
  lines_ = std::move(kept);
}

}  // namespace platform
