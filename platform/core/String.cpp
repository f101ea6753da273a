/*
 * Implements CStringT for byte strings and WCHAR strings. In byte strings, a GBK lead byte
 * followed by another byte forms one two-byte character. Step and CharLength let searching, case
 * changes, trimming and reversal walk whole characters, so no match or change lands on a trail
 * byte; WCHAR strings step one unit at a time. Text of the other width is converted between GBK
 * and UTF-16, and formatting and resource loading are handed to platform helpers.
 */
#include "platform/core/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/Charset.h"

namespace {

template <typename CharT>
size_t Length(const CharT* s) {
  return std::char_traits<CharT>::length(s);
}

template <typename CharT>
unsigned Unit(CharT c) {
  return static_cast<std::make_unsigned_t<CharT>>(c);
}

template <typename CharT>
CharT FoldAscii(CharT c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<CharT>(c + ('a' - 'A')) : c;
}

template <typename CharT>
bool IsSpace(CharT c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <typename CharT>
bool InSet(const CharT* set, CharT c) {
  if (!set) return false;
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

// Steps from one character to the next: two bytes for a GBK double-byte
// character in a byte string (when the trail byte is there), else one unit.
inline int Step(const char* s, int i, int n) {
  // A lead byte in the last position has no trail and counts as a one-byte character.
  return (platform::IsGbkLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < n) ? 2 : 1;
}
inline int Step(const WCHAR*, int, int) { return 1; }

// Compares unit by unit as unsigned values until either string ends, so of two strings that agree
// so far, the shorter sorts first. With noCase, ASCII letters fold to lower case; "abc" against
// "ABD" gives -1 at c against d.
template <typename CharT>
int CompareUnits(const CharT* a, const CharT* b, bool noCase) {
  int i = 0;
  for (;;) {
    unsigned ca = Unit(a[i]), cb = Unit(b[i]);
    if (ca == 0 || cb == 0) return ca == cb ? 0 : (ca < cb ? -1 : 1);
    if constexpr (std::is_same_v<CharT, char>) {
      // A double-byte character compares as it stands.
      if (platform::IsGbkLeadByte(static_cast<unsigned char>(ca))) {
        // Both bytes of a two-byte character compare exactly and are never case-folded; equal zero
        // trail bytes mean both strings end here.
        if (ca != cb) return ca < cb ? -1 : 1;
        unsigned ta = Unit(a[i + 1]), tb = Unit(b[i + 1]);
        if (ta != tb) return ta < tb ? -1 : 1;
        if (ta == 0) return 0;
        i += 2;
        continue;
      }
    }
    if (noCase) {
      ca = Unit(FoldAscii(a[i]));
      cb = Unit(FoldAscii(b[i]));
    }
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
  }
}

}  // namespace

template <typename CharT>
void CStringT<CharT>::Assign(PCXSTR s) {
  if (!s) {
    s_.clear();
  } else if (IS_INTRESOURCE(s)) {
    // A resource id in the place of a text, as the framework accepts.
    s_.clear();
    // The string stays empty when no resource has that id.
    LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(s)));
  } else {
    s_.assign(s);
  }
}

template <typename CharT>
void CStringT<CharT>::AssignOther(const YCHAR* s) {
  // Converts from the other width: UTF-16 to GBK for byte strings and GBK to UTF-16 for WCHAR
  // strings; null gives an empty string.
  s_.clear();
  if (!s) return;
  if constexpr (std::is_same_v<CharT, char>)
    s_ = platform::Utf16ToGbk(std::u16string_view(s));
  else
    s_ = platform::GbkToUtf16(std::string_view(s));
}

template <typename CharT>
int CStringT<CharT>::CharLength(int i) const {
  return Step(s_.c_str(), i, GetLength());
}

template <typename CharT>
bool CStringT<CharT>::IsCharStart(int i) const {
  // Walks whole characters from the start, so the result is true only when i is not the trail byte
  // of a two-byte character.
  int pos = 0;
  while (pos < i) pos += CharLength(pos);
  return pos == i;
}

template <typename CharT>
typename CStringT<CharT>::PXSTR CStringT<CharT>::GetBuffer(int minLength) {
  // Only grows, padding with zero units; a smaller request keeps the current length. After
  // GetBuffer(10) on "ab" and writing "xyz" with a terminator, ReleaseBuffer() leaves "xyz".
  if (minLength > GetLength()) s_.resize(static_cast<size_t>(minLength), CharT(0));
  return s_.data();
}

template <typename CharT>
typename CStringT<CharT>::PXSTR CStringT<CharT>::GetBufferSetLength(int length) {
  // A negative length gives an empty buffer.
  s_.resize(static_cast<size_t>(std::max(length, 0)), CharT(0));
  return s_.data();
}

template <typename CharT>
void CStringT<CharT>::ReleaseBuffer(int newLength) {
  // A negative length takes the text up to the first zero unit, and the result never exceeds the
  // current length.
  if (newLength < 0) newLength = static_cast<int>(Length(s_.c_str()));
  s_.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

template <typename CharT>
int CStringT<CharT>::Compare(PCXSTR s) const {
  static const CharT empty[1] = {0};
  // A null argument compares as an empty string.
  return CompareUnits(s_.c_str(), s ? s : empty, false);
}

template <typename CharT>
int CStringT<CharT>::CompareNoCase(PCXSTR s) const {
  static const CharT empty[1] = {0};
  return CompareUnits(s_.c_str(), s ? s : empty, true);
}

template <typename CharT>
CStringT<CharT> CStringT<CharT>::Mid(int first, int count) const {
  // Out-of-range arguments are clamped, not rejected: on a 5-unit string, Mid(3, 10) gives 2 units
  // and Mid(-2, 3) gives the first 3.
  first = std::max(first, 0);
  count = std::max(count, 0);
  int len = GetLength();
  if (first > len) first = len;
  if (count > len - first) count = len - first;
  return CStringT(s_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

template <typename CharT>
CStringT<CharT> CStringT<CharT>::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CStringT(s_.substr(static_cast<size_t>(GetLength() - count)));
}

template <typename CharT>
CStringT<CharT> CStringT<CharT>::SpanIncluding(PCXSTR set) const {
  int i = 0;
  while (i < GetLength() && InSet(set, s_[static_cast<size_t>(i)])) ++i;
  return Left(i);
}

template <typename CharT>
CStringT<CharT> CStringT<CharT>::SpanExcluding(PCXSTR set) const {
  // With no character of the set present, the whole string is returned.
  int i = FindOneOf(set);
  return i < 0 ? *this : Left(i);
}

template <typename CharT>
CStringT<CharT> CStringT<CharT>::Tokenize(PCXSTR tokens, int& start) const {
  // start is set to -1 once no token is left, so callers loop until it goes negative.
  if (start < 0 || start >= GetLength()) {
    start = -1;
    return CStringT();
  }
  int i = start;
  while (i < GetLength() && InSet(tokens, s_[static_cast<size_t>(i)])) ++i;
  if (i >= GetLength()) {
    start = -1;
    return CStringT();
  }
  int end = i;
  while (end < GetLength() && !InSet(tokens, s_[static_cast<size_t>(end)])) end += CharLength(end);
  end = std::min(end, GetLength());
  // The next search starts past the delimiter that ended this token. On "a,,b" with ",", calls
  // from 0 return "a" (start 2), then "b" (start 5), then an empty string with start -1.
  start = end + 1;
  return Mid(i, end - i);
}

template <typename CharT>
int CStringT<CharT>::Find(CharT ch, int start) const {
  if (start < 0) start = 0;
  // Only matches at character starts at or after start count, so a trail byte equal to ch is never
  // reported.
  for (int i = 0; i < GetLength(); i += CharLength(i))
    if (i >= start && s_[static_cast<size_t>(i)] == ch) return i;
  return -1;
}

template <typename CharT>
int CStringT<CharT>::Find(PCXSTR sub, int start) const {
  if (!sub || start > GetLength()) return -1;
  if (start < 0) start = 0;
  size_t pos = static_cast<size_t>(start);
  for (;;) {
    pos = s_.find(sub, pos);
    if (pos == StdString::npos) return -1;
    // A hit inside a two-byte character is skipped, and the search resumes one unit later.
    if (IsCharStart(static_cast<int>(pos))) return static_cast<int>(pos);
    ++pos;
  }
}

template <typename CharT>
int CStringT<CharT>::ReverseFind(CharT ch) const {
  int found = -1;
  for (int i = 0; i < GetLength(); i += CharLength(i))
    if (s_[static_cast<size_t>(i)] == ch) found = i;
  return found;
}

template <typename CharT>
int CStringT<CharT>::FindOneOf(PCXSTR set) const {
  for (int i = 0; i < GetLength(); i += CharLength(i))
    if (InSet(set, s_[static_cast<size_t>(i)])) return i;
  return -1;
}

template <typename CharT>
CStringT<CharT>& CStringT<CharT>::MakeUpper() {
  // Walking whole characters leaves trail bytes that fall in the 'a' to 'z' range unchanged; only
  // one-byte ASCII letters change.
  for (int i = 0; i < GetLength(); i += CharLength(i)) {
    CharT& c = s_[static_cast<size_t>(i)];
    if (c >= 'a' && c <= 'z') c = static_cast<CharT>(c - ('a' - 'A'));
  }
  return *this;
}

template <typename CharT>
CStringT<CharT>& CStringT<CharT>::MakeLower() {
  for (int i = 0; i < GetLength(); i += CharLength(i)) {
    CharT& c = s_[static_cast<size_t>(i)];
    c = FoldAscii(c);
  }
  return *this;
}

template <typename CharT>
CStringT<CharT>& CStringT<CharT>::MakeReverse() {
  // One pass from the front, where characters can be told apart: each goes
  // to its mirrored place in a result of the same length, filled from the
  // end. A double-byte character keeps its byte order.
  const int n = GetLength();
  // For bytes L T a, where L T is one character, the loop writes L T into the last two places and
  // a into the first, giving a L T.
  StdString r(s_.size(), CharT(0));
  const CharT* from = s_.data();
  CharT* to = r.data() + r.size();
  for (int i = 0; i < n;) {
    if (Step(from, i, n) == 2) {
      to -= 2;
      to[0] = from[i];
      to[1] = from[i + 1];
      i += 2;
    } else {
      *--to = from[i++];
    }
  }
  s_.swap(r);
  return *this;
}

template <typename CharT>
int CStringT<CharT>::Replace(CharT oldCh, CharT newCh) {
  int count = 0;
  for (int i = 0; i < GetLength(); i += CharLength(i)) {
    if (s_[static_cast<size_t>(i)] == oldCh) {
      s_[static_cast<size_t>(i)] = newCh;
      ++count;
    }
  }
  return count;
}

template <typename CharT>
int CStringT<CharT>::Replace(PCXSTR oldStr, PCXSTR newStr) {
  // An empty or null old string changes nothing and returns 0; a null new string deletes every
  // match.
  if (!oldStr || !*oldStr) return 0;
  StdString repl = newStr ? StdString(newStr) : StdString();
  size_t oldLen = Length(oldStr);
  int count = 0;
  StdString out;
  int i = 0;
  while (i < GetLength()) {
    // Matches are tried only at character starts; where none begins, one whole character is
    // copied.
    if (s_.compare(static_cast<size_t>(i), oldLen, oldStr) == 0) {
      out += repl;
      i += static_cast<int>(oldLen);
      ++count;
    } else {
      int n = CharLength(i);
      out.append(s_, static_cast<size_t>(i), static_cast<size_t>(n));
      i += n;
    }
  }
  s_.swap(out);
  return count;
}

template <typename CharT>
int CStringT<CharT>::Remove(CharT ch) {
  StdString out;
  int count = 0;
  for (int i = 0; i < GetLength();) {
    int n = CharLength(i);
    // Only one-byte characters are removed, so a trail byte equal to ch stays.
    if (n == 1 && s_[static_cast<size_t>(i)] == ch)
      ++count;
    else
      out.append(s_, static_cast<size_t>(i), static_cast<size_t>(n));
    i += n;
  }
  s_.swap(out);
  return count;
}

template <typename CharT>
int CStringT<CharT>::Insert(int index, CharT ch) {
  // An out-of-range index inserts at the nearer end, and the new length is returned.
  index = std::clamp(index, 0, GetLength());
  s_.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

template <typename CharT>
int CStringT<CharT>::Insert(int index, PCXSTR s) {
  index = std::clamp(index, 0, GetLength());
  if (s) s_.insert(static_cast<size_t>(index), s);
  return GetLength();
}

template <typename CharT>
int CStringT<CharT>::Delete(int index, int count) {
  if (index < 0) index = 0;
  // A count past the end erases to the end; an index at or past the end changes nothing.
  if (count > 0 && index < GetLength()) s_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

template <typename CharT>
CStringT<CharT>& CStringT<CharT>::TrimLeft() {
  // Only leading units that pass the blank test are removed, so an all-blank string becomes empty.
  size_t i = 0;
  while (i < s_.size() && IsSpace(s_[i])) ++i;
  s_.erase(0, i);
  return *this;
}

template <typename CharT>
CStringT<CharT>& CStringT<CharT>::TrimLeft(CharT ch) {
  size_t i = 0;
  while (i < s_.size() && s_[i] == ch) ++i;
  s_.erase(0, i);
  return *this;
}

template <typename CharT>
CStringT<CharT>& CStringT<CharT>::TrimLeft(PCXSTR set) {
  size_t i = 0;
  while (i < s_.size() && InSet(set, s_[i])) ++i;
  s_.erase(0, i);
  return *this;
}

// Trailing characters are found walking forward, so that the trail byte of a
// double-byte character is never taken for a single-byte one.
template <typename CharT>
CStringT<CharT>& CStringT<CharT>::TrimRight() {
  int keep = 0;
  for (int i = 0; i < GetLength(); i += CharLength(i)) {
    // keep is the end of the last character that is not a one-byte blank; on "ab  " it stops at 2.
    if (CharLength(i) != 1 || !IsSpace(s_[static_cast<size_t>(i)])) keep = i + CharLength(i);
  }
  s_.resize(static_cast<size_t>(keep));
  return *this;
}

template <typename CharT>
CStringT<CharT>& CStringT<CharT>::TrimRight(CharT ch) {
  // A one-character set reuses the set version.
  const CharT set[2] = {ch, 0};
  return TrimRight(set);
}

template <typename CharT>
CStringT<CharT>& CStringT<CharT>::TrimRight(PCXSTR set) {
  int keep = 0;
  for (int i = 0; i < GetLength(); i += CharLength(i)) {
    if (CharLength(i) != 1 || !InSet(set, s_[static_cast<size_t>(i)])) keep = i + CharLength(i);
  }
  s_.resize(static_cast<size_t>(keep));
  return *this;
}

template <typename CharT>
void CStringT<CharT>::FormatV(PCXSTR format, va_list args) {
  // Formatting replaces the contents, so a null format leaves the string empty.
  s_.clear();
  AppendFormatV(format, args);
}

template <typename CharT>
void CStringT<CharT>::AppendFormatV(PCXSTR format, va_list args) {
  // A null format appends nothing.
  if (!format) return;
  if constexpr (std::is_same_v<CharT, char>)
    s_ += platform::FormatA(format, args);
  else
    s_ += platform::FormatW(format, args);
}

template <typename CharT>
void CStringT<CharT>::FormatMessageV(PCXSTR format, va_list args) {
  // A null format clears the string.
  if (!format) {
    s_.clear();
    return;
  }
  if constexpr (std::is_same_v<CharT, char>) {
    s_ = platform::FormatMessageA(format, args);
  } else {
    s_ = platform::FormatMessageW(format, args);
  }
}

template <typename CharT>
void CStringT<CharT>::FormatMessage(PCXSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatMessageV(format, args);
  va_end(args);
}

template <typename CharT>
void CStringT<CharT>::Format(PCXSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

template <typename CharT>
void CStringT<CharT>::AppendFormat(PCXSTR format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

template <typename CharT>
BOOL CStringT<CharT>::LoadString(UINT id) {
  std::u16string text;
  // On failure the string keeps its contents and FALSE is returned. Byte strings receive the text
  // converted to GBK.
  if (!platform::LoadStringResource(id, text)) return FALSE;
  if constexpr (std::is_same_v<CharT, char>)
    s_ = platform::Utf16ToGbk(text);
  else
    s_ = text;
  return TRUE;
}

// Explicit instantiation for both widths gives other files the member definitions for char and
// WCHAR strings.
template class CStringT<char>;
template class CStringT<WCHAR>;
