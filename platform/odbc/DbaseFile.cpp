#include "platform/odbc/DbaseFile.h"

#include <shapefil.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/Charset.h"
#include "platform/core/PosixFile.h"
#include "platform/core/WriteCalls.h"
#include "platform/odbc/DbaseFileIo.h"
#include "platform/odbc/DbaseHeader.h"
#include "platform/odbc/DbaseScratch.h"

namespace platform::odbc {

namespace {

DBFHandle H(void* h) { return static_cast<DBFHandle>(h); }

constexpr size_t kFileHeader = 32;
constexpr size_t kFieldHeader = 32;
constexpr char kHeaderEnd = '\r';
constexpr char kFileEnd = '\x1a';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool HasDbfExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string e = path.substr(path.size() - 4);
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e == ".dbf";
}

bool IsTextField(char type) { return type == '\0' || !std::strchr("NFDL", type); }

// A field's text as the file holds it: up to a NUL, blanks around it
// removed.
std::string FieldText(const char* bytes, size_t width) {
  const size_t n = static_cast<size_t>(std::find(bytes, bytes + width, '\0') - bytes);
  size_t b = 0, e = n;
  while (b < e && bytes[b] == ' ') ++b;
  while (e > b && bytes[e - 1] == ' ') --e;
  return std::string(bytes + b, e - b);
}

// A decimal number: blanks, a sign, digits with at most one point (and a
// digit on one side of it at least), an exponent, blanks. Anything else
// ("0x10", "inf", "1,5") is none.
enum class Number { kOk, kNone, kOutOfRange };
Number ReadNumber(const std::string& text, double& value) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  const char* s = text.data() + b;
  const size_t n = e - b;
  size_t p = 0, digits = 0;
  if (p < n && (s[p] == '+' || s[p] == '-')) ++p;
  while (p < n && IsDigit(s[p])) ++p, ++digits;
  if (p < n && s[p] == '.') {
    ++p;
    while (p < n && IsDigit(s[p])) ++p, ++digits;
  }
  if (digits == 0) return Number::kNone;
  if (p < n && (s[p] == 'e' || s[p] == 'E')) {
    ++p;
    if (p < n && (s[p] == '+' || s[p] == '-')) ++p;
    size_t exponent = 0;
    while (p < n && IsDigit(s[p])) ++p, ++exponent;
    if (exponent == 0) return Number::kNone;
  }
  if (p != n) return Number::kNone;
  const char* first = s[0] == '+' ? s + 1 : s;
  const auto [end, ec] = std::from_chars(first, s + n, value);
  if (ec == std::errc::result_out_of_range) return Number::kOutOfRange;
  return ec == std::errc() && end == s + n ? Number::kOk : Number::kNone;
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// A date as the file holds it (YYYYMMDD) from YYYYMMDD or YYYY-MM-DD.
enum class Date { kOk, kForm, kNoDay };
Date ReadDate(const std::string& text, std::string& digits) {
  if (text.size() == 8 && std::all_of(text.begin(), text.end(), IsDigit)) {
    digits = text;
  } else if (text.size() == 10 && text[4] == '-' && text[7] == '-' &&
             std::all_of(text.begin(), text.begin() + 4, IsDigit) && IsDigit(text[5]) && IsDigit(text[6]) &&
             IsDigit(text[8]) && IsDigit(text[9])) {
    digits = text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
  } else {
    return Date::kForm;
  }
  const int year = std::stoi(digits.substr(0, 4)), month = std::stoi(digits.substr(4, 2)),
            day = std::stoi(digits.substr(6, 2));
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return Date::kNoDay;
  return Date::kOk;
}

// The byte a logical is written as ('T', 'F' or '?'); 0 for a value that
// is none.
char LogicalByte(const std::string& text) {
  if (text.size() != 1) return 0;
  switch (text[0]) {
    case 'T': case 't': case 'Y': case 'y': case '1':
      return 'T';
    case 'F': case 'f': case 'N': case 'n': case '0':
      return 'F';
    case '?':
      return '?';
    default:
      return 0;
  }
}

// Whether `value` is the value a field reads as (`stored`): the same text,
// or the same number, date or truth value in another form.
bool SameAsStored(const DbaseField& f, const DbaseValue& stored, const DbaseValue& value) {
  if (value.null || stored.null) return value.null == stored.null;
  if (value.text == stored.text) return true;
  if (f.type == 'N' || f.type == 'F') {
    double a = 0, b = 0;
    return ReadNumber(value.text, a) == Number::kOk && ReadNumber(stored.text, b) == Number::kOk && a == b;
  }
  if (f.type == 'D') {
    std::string a, b;
    return ReadDate(value.text, a) == Date::kOk && ReadDate(stored.text, b) == Date::kOk && a == b;
  }
  if (f.type == 'L') return LogicalByte(value.text) == LogicalByte(stored.text);
  return false;
}

// The local date of now, as a header holds it: years since 1900, month,
// day.
void Today(int& year, int& month, int& day) {
  const std::time_t now = std::time(nullptr);
  std::tm local = {};
  ::localtime_r(&now, &local);
  year = local.tm_year;
  month = local.tm_mon + 1;
  day = local.tm_mday;
}

std::string CannotReadHeader() { return std::string("its header cannot be read: ") + std::strerror(errno); }

// The check of a header that does not describe its records, read as far as
// the check looks (the descriptors a header length too short leaves out
// too), so that its fault is told whole.
std::string WholeHeaderFault(int fd, DbaseHeaderLayout& layout) {
  std::string head(kDbaseHeaderBytes, '\0');
  const ssize_t n = ::pread(fd, head.data(), head.size(), 0);
  struct stat st;
  if (n < 0 || ::fstat(fd, &st) != 0) return CannotReadHeader();
  head.resize(static_cast<size_t>(n));
  return DbaseHeaderFault(head, static_cast<unsigned long long>(st.st_size), layout);
}

// Why the file open at `fd` is not a dBase table (DbaseHeader.h); empty
// when its header describes its records. The size is the file's after its
// record count was read: a writer appends a record before it counts it, so
// a file growing meanwhile is never taken for a cut one. Only the 32 bytes
// of the file header and then the header length it gives (within the file)
// are read: a header that describes its records lies all in them, and the
// check reads it there as it reads it among more bytes.
std::string HeaderFault(int fd, DbaseHeaderLayout& layout) {
  std::string head(kFileHeader, '\0');
  const ssize_t n = ::pread(fd, head.data(), head.size(), 0);
  struct stat st;
  if (n < 0 || ::fstat(fd, &st) != 0) return CannotReadHeader();
  if (static_cast<size_t>(n) == kFileHeader) {
    const size_t stated = static_cast<unsigned char>(head[8]) | (static_cast<unsigned char>(head[9]) << 8);
    const size_t length = std::min(stated, static_cast<size_t>(std::max<off_t>(st.st_size, 0)));
    if (length > kFileHeader) {
      head.resize(length);
      const ssize_t rest = ::pread(fd, head.data() + kFileHeader, length - kFileHeader, kFileHeader);
      if (rest < 0) return CannotReadHeader();
      head.resize(kFileHeader + static_cast<size_t>(rest));
    }
    if (DbaseHeaderFault(head, static_cast<unsigned long long>(st.st_size), layout).empty()) return {};
  }
  return WholeHeaderFault(fd, layout);
}

// Puts the record count and the date of today in a file header.
void StampHeader(std::string& header, size_t records) {
  int year = 0, month = 0, day = 0;
  Today(year, month, day);
  header[1] = static_cast<char>(std::clamp(year, 0, 255));
  header[2] = static_cast<char>(month);
  header[3] = static_cast<char>(day);
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<char>((records >> (8 * i)) & 0xFF);
}

// Writes `size` bytes at `offset` of the file open at `fd` through the
// platform's write calls; false, with errno set, when they cannot all be.
bool WriteAt(int fd, long long offset, const char* data, size_t size) {
  if (::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = WriteCall(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A scratch file written from its start through the platform's write
// calls, in pieces, and flushed to the disk.
class NewFile {
 public:
  explicit NewFile(DbaseScratchFile& scratch) : scratch_(scratch) {}

  // The mode asked for, whatever the process's mask; 0 keeps the mode the
  // file was made with.
  bool SetMode(mode_t mode, std::string& error) {
    return mode == 0 || ::fchmod(scratch_.Descriptor(), mode) == 0 || Failed(error);
  }
  bool Write(const char* data, size_t size, std::string& error) {
    pending_.append(data, size);
    return pending_.size() < kPiece || Push(error);
  }
  bool Finish(std::string& error) {
    if (!Push(error)) return false;
    return SyncCall(scratch_.Descriptor()) == 0 || Failed(error);
  }

 private:
  static constexpr size_t kPiece = 1 << 16;

  bool Push(std::string& error) {
    if (!WriteAt(scratch_.Descriptor(), written_, pending_.data(), pending_.size())) return Failed(error);
    written_ += static_cast<long long>(pending_.size());
    pending_.clear();
    return true;
  }
  bool Failed(std::string& error) {
    error = "cannot write " + scratch_.Path() + ": " + std::strerror(errno);
    return false;
  }

  DbaseScratchFile& scratch_;
  std::string pending_;
  long long written_ = 0;
};

}  // namespace

bool DbaseNumberValue(const std::string& text, double& value) { return ReadNumber(text, value) == Number::kOk; }

std::string DbaseSqlType(const DbaseField& f) {
  switch (f.type) {
    case 'N':
      if (f.decimals == 0 && f.width <= 11) return "Integer(" + std::to_string(f.width) + ")";
      return "Numeric(" + std::to_string(f.width) + "," + std::to_string(f.decimals) + ")";
    case 'F':
      return "Double(" + std::to_string(f.width) + "," + std::to_string(f.decimals) + ")";
    case 'D':
      return "Date";
    case 'L':
      return "Bit";
    default:
      return "Char(" + std::to_string(f.width) + ")";
  }
}

std::string CutDbaseFieldName(const std::string& name) {
  constexpr size_t kMax = 10;
  if (name.size() <= kMax) return name;
  size_t i = 0;
  while (i < name.size()) {
    size_t step = (IsGbkLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size()) ? 2 : 1;
    if (i + step > kMax) break;
    i += step;
  }
  return name.substr(0, i);
}

bool WriteEmptyDbaseFile(const std::string& path, const std::vector<DbaseField>& fields, std::string& error) {
  const size_t headerLength = kFileHeader + kFieldHeader * fields.size() + 1;
  size_t recordLength = 1;
  std::string bytes(kFileHeader, '\0');
  bytes[0] = 0x03;       // dBase III, no memo file
  bytes[29] = '\x7a';    // the language driver of code page 936 (GBK)
  for (const DbaseField& field : fields) {
    const std::string name = CutDbaseFieldName(field.name);
    recordLength += static_cast<size_t>(std::max(field.width, 0));
    // What the readers take, and nothing else (DbaseHeader.h).
    const int decimals = field.type == 'C' ? 0 : field.decimals;
    size_t width = 0;
    std::string fault;
    if (field.width < 1 || field.width > 255 || decimals < 0 || decimals > 255) {
      fault = "a width of " + std::to_string(field.width) + " and " + std::to_string(field.decimals) +
              " decimals cannot be written";
    } else {
      fault = DbaseFieldFault(GbkToUtf8(name), field.type, static_cast<unsigned char>(field.width),
                              static_cast<unsigned char>(decimals), width);
    }
    if (fault.empty() && (recordLength > 65535 || headerLength > 65535)) fault = "the header or the record is too long";
    if (!fault.empty()) {
      error = "cannot add the field " + GbkToUtf8(name) + " to the dBase file: " + fault;
      return false;
    }
    std::string d(kFieldHeader, '\0');
    std::copy(name.begin(), name.end(), d.begin());
    d[11] = field.type;
    d[16] = static_cast<char>(field.width);
    d[17] = static_cast<char>(decimals);
    bytes += d;
  }
  StampHeader(bytes, 0);
  bytes[8] = static_cast<char>(headerLength & 0xFF);
  bytes[9] = static_cast<char>(headerLength >> 8);
  bytes[10] = static_cast<char>(recordLength & 0xFF);
  bytes[11] = static_cast<char>(recordLength >> 8);
  bytes += kHeaderEnd;
  bytes += kFileEnd;
  DbaseScratchFile scratch(path);
  NewFile file(scratch);
  return scratch.Create(error) && file.Write(bytes.data(), bytes.size(), error) && file.Finish(error) &&
         scratch.Replace(error);
}

DbaseFile::DbaseFile(void* handle, std::string path)
    : handle_(handle), path_(std::move(path)), counted_(H(handle)->nRecords) {
  WatchDbaseFileErrors(H(handle_), &writeError_);
}

DbaseFile::~DbaseFile() {
  std::string error;
  Close(false, error);
}

bool DbaseFile::Close(bool flush, std::string& error) {
  if (handle_) {
    std::string failed;
    if (writeError_ == 0) CommitAppends(failed);
    DBFHandle h = H(handle_);
    handle_ = nullptr;
    if (flush && writeError_ == 0 && SyncCall(DbaseFileDescriptor(h)) != 0) writeError_ = errno;
    // shapelib itself wrote nothing, so it writes nothing as it closes.
    DBFClose(h);
    if (writeError_ != 0 && original_) PutBackOriginal();
  }
  if (writeError_ == 0) return true;
  error = "cannot write " + path_ + ": " + std::strerror(writeError_);
  return false;
}

void DbaseFile::KeepOriginal() {
  if (original_) return;
  const int fd = DbaseFileDescriptor(H(handle_));
  struct stat st;
  if (::fstat(fd, &st) != 0) return;
  const long long dataEnd = static_cast<long long>(H(handle_)->nHeaderLength) +
                            static_cast<long long>(counted_) * H(handle_)->nRecordLength;
  originalSize_ = st.st_size;
  originalHeader_.assign(static_cast<size_t>(std::min<long long>(32, st.st_size)), '\0');
  originalTail_.assign(static_cast<size_t>(std::max<long long>(0, st.st_size - dataEnd)), '\0');
  original_ = ::pread(fd, originalHeader_.data(), originalHeader_.size(), 0) ==
                  static_cast<ssize_t>(originalHeader_.size()) &&
              ::pread(fd, originalTail_.data(), originalTail_.size(), dataEnd) ==
                  static_cast<ssize_t>(originalTail_.size());
}

// The clean-up of a failed append: the file cut back to its size and its
// header and the bytes after its records written back. These writes take no
// new room on the disk, so they go through even when it is full.
void DbaseFile::PutBackOriginal() const {
  FileDescriptor file(::open(path_.c_str(), O_WRONLY | O_CLOEXEC));
  if (file.get() < 0) return;
  const long long tailAt = originalSize_ - static_cast<long long>(originalTail_.size());
  if (::ftruncate(file.get(), static_cast<off_t>(originalSize_)) != 0) return;
  if (::pwrite(file.get(), originalHeader_.data(), originalHeader_.size(), 0) < 0) return;
  [[maybe_unused]] const ssize_t tail =
      ::pwrite(file.get(), originalTail_.data(), originalTail_.size(), static_cast<off_t>(tailAt));
}

std::unique_ptr<DbaseFile> DbaseFile::Open(const std::string& path, bool write) {
  std::string error;
  return Open(path, write, error);
}

std::unique_ptr<DbaseFile> DbaseFile::Open(const std::string& path, bool write, std::string& error) {
  auto refuse = [&](const std::string& why) {
    error = "not a dBase table: " + path + ": " + why;
    return nullptr;
  };
  auto cannotOpen = [&](int cause) {
    error = "cannot open " + path + (write ? " for writing: " : ": ") + std::strerror(cause);
    return nullptr;
  };
  struct stat st;
  if (!HasDbfExtension(path)) return refuse("its name does not end in .dbf");
  if (::stat(path.c_str(), &st) != 0) return cannotOpen(errno);
  if (!S_ISREG(st.st_mode)) return refuse("it is not a file");
  // The file the path names, and no other, is handed to shapelib
  // (DbaseFileIo.h): T.DBF is never read as its neighbour T.dbf.
  DbaseHeaderLayout layout;
  FileDescriptor file(::open(path.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC));
  if (file.get() < 0) {
    const int cause = errno;
    // A damaged file that cannot be written is refused for its fault, as
    // when it is read.
    FileDescriptor reading(write ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1);
    const std::string fault = reading.get() < 0 ? std::string() : HeaderFault(reading.get(), layout);
    if (!fault.empty()) return refuse(fault);
    return cannotOpen(cause);
  }
  DBFHandle h = OpenDbaseHandle(file.get(), path, write);
  if (!h) {
    // Why: the header's fault, or the file's own refusal.
    const std::string fault = HeaderFault(file.get(), layout);
    if (!fault.empty()) return refuse(fault);
    return refuse("its header cannot be read");
  }
  std::unique_ptr<DbaseFile> f(new DbaseFile(h, path));
  // The header must describe the records before any is read or written: a
  // header length or field widths that do not would read them shifted, and
  // a table written back whole from them would lose the bytes not seen.
  const std::string fault = HeaderFault(DbaseFileDescriptor(h), layout);
  if (!fault.empty()) return refuse(fault);
  f->ReadFields();
  // shapelib reads the header as the check did.
  bool same = h->nRecords >= 0 && static_cast<size_t>(h->nRecords) <= layout.records &&
              static_cast<size_t>(h->nHeaderLength) == layout.headerLength &&
              f->recordLength_ == layout.recordLength && f->fields_.size() == layout.widths.size();
  for (size_t i = 0, offset = 1; same && i < f->fields_.size(); offset += layout.widths[i++])
    same = f->offsets_[i] == offset && static_cast<size_t>(f->fields_[i].width) == layout.widths[i];
  if (!same) return refuse("its header changed while it was read");
  return f;
}

std::unique_ptr<DbaseFile> DbaseFile::Create(const std::string& path, const std::vector<DbaseField>& fields,
                                             std::string& error) {
  if (!HasDbfExtension(path)) {
    error = "a dBase file name must end in .dbf: " + path;
    return nullptr;
  }
  // The file is replaced, never written over: a read-only one stays.
  const std::string target = DbaseReplacedFile(path);
  struct stat st;
  if (::stat(target.c_str(), &st) == 0 && IsReadOnlyMode(st.st_mode)) {
    error = "cannot write " + path + ": " + std::strerror(EACCES);
    return nullptr;
  }
  if (!WriteEmptyDbaseFile(target, fields, error)) return nullptr;
  std::unique_ptr<DbaseFile> f = Open(path, true);
  if (!f) error = "cannot create the dBase file " + path;
  return f;
}

void DbaseFile::ReadFields() {
  DBFHandle h = H(handle_);
  fields_.clear();
  offsets_.clear();
  recordLength_ = static_cast<size_t>(std::max(h->nRecordLength, 0));
  const int n = DBFGetFieldCount(h);
  for (int i = 0; i < n; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(h, i, name, &width, &decimals);
    DbaseField f;
    f.name = name;
    f.type = DBFGetNativeFieldType(h, i);
    f.width = width;
    f.decimals = decimals;
    fields_.push_back(f);
    offsets_.push_back(static_cast<size_t>(std::max(h->panFieldOffset[i], 0)));
  }
}

int DbaseFile::RecordCount() const { return DBFGetRecordCount(H(handle_)); }

bool DbaseFile::IsDeleted(int record) const { return DBFIsRecordDeleted(H(handle_), record) != 0; }

std::string DbaseFile::ReadRawRecord(int record) const {
  const char* tuple = DBFReadTuple(H(handle_), record);
  return tuple ? std::string(tuple, recordLength_) : std::string();
}

std::vector<DbaseValue> DbaseFile::ReadRecord(int record) const { return ValuesOf(ReadRawRecord(record)); }

std::vector<DbaseValue> DbaseFile::ValuesOf(const std::string& raw) const {
  std::vector<DbaseValue> values(fields_.size());
  if (raw.size() != recordLength_) return values;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const DbaseField& f = fields_[i];
    std::string text = FieldText(raw.data() + offsets_[i], static_cast<size_t>(f.width));
    DbaseValue& v = values[i];
    if (text.empty()) continue;  // null
    if (IsTextField(f.type)) {
      v.null = false;
      v.text = std::move(text);
      continue;
    }
    if (text.find('*') != std::string::npos) continue;  // a number that did not fit: null
    if (f.type == 'D') {
      if (text.find_first_not_of('0') == std::string::npos) continue;  // a null date written as zeros
      if (text.size() == 8) text = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
    } else if (f.type == 'L') {
      const char c = text[0];
      if (c == '?') continue;
      text = (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? "1" : "0";
    }
    v.null = false;
    v.text = std::move(text);
  }
  return values;
}

bool DbaseFile::CheckRecord(const std::vector<DbaseValue>& values, std::string& state, std::string& error) const {
  std::string raw;
  return FormatRecord(values, std::string(), raw, state, error);
}

bool DbaseFile::FormatRecord(const std::vector<DbaseValue>& values, const std::string& base, std::string& raw,
                             std::string& state, std::string& error) const {
  std::string out(recordLength_, ' ');
  const bool based = !base.empty() && base.size() == recordLength_;
  const std::vector<DbaseValue> stored = based ? ValuesOf(base) : std::vector<DbaseValue>();
  const DbaseValue none;
  for (size_t i = 0; i < fields_.size(); ++i) {
    const DbaseField& f = fields_[i];
    const DbaseValue& v = i < values.size() ? values[i] : none;
    const size_t width = static_cast<size_t>(f.width);
    char* at = out.data() + offsets_[i];
    if (based && (v.keep || SameAsStored(f, stored[i], v))) {
      std::memcpy(at, base.data() + offsets_[i], width);
      continue;
    }
    if (v.null || v.keep) continue;  // all blanks
    const std::string name = GbkToUtf8(f.name);
    auto refuse = [&](const char* s, const std::string& message) {
      state = s;
      error = message;
      return false;
    };
    if (v.text.find('\0') != std::string::npos)
      return refuse("22018", "Invalid character value for cast: a text with a NUL character in the field " + name);
    if (IsTextField(f.type)) {
      if (v.text.size() > width)
        return refuse("22001", "String data, right truncated: a value of " + std::to_string(v.text.size()) +
                                   " bytes does not fit the field " + name + " of " + std::to_string(width) +
                                   " bytes");
      std::memcpy(at, v.text.data(), v.text.size());
    } else if (f.type == 'N' || f.type == 'F') {
      double number = 0;
      const Number read = ReadNumber(v.text, number);
      if (read == Number::kNone)
        return refuse("22018", "Invalid character value for cast: '" + GbkToUtf8(v.text) + "' in the field " + name +
                                   " (a number is written in decimals)");
      char buffer[400];
      const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed,
                                           std::clamp(f.decimals, 0, 100));
      const size_t length = static_cast<size_t>(end - buffer);
      if (read == Number::kOutOfRange || ec != std::errc() || length > width)
        return refuse("22003", "Numeric value out of range: " +
                                   (ec == std::errc() && read == Number::kOk ? std::string(buffer, length)
                                                                             : GbkToUtf8(v.text)) +
                                   " in the field " + name);
      std::memcpy(at + width - length, buffer, length);
    } else if (f.type == 'D') {
      std::string digits;
      const Date read = ReadDate(v.text, digits);
      if (read == Date::kForm || width < digits.size())
        return refuse("22007", "Invalid datetime format: '" + GbkToUtf8(v.text) + "' in the field " + name +
                                   " (a date is YYYYMMDD or YYYY-MM-DD)");
      if (read == Date::kNoDay)
        return refuse("22008", "Datetime field overflow: '" + GbkToUtf8(v.text) + "' in the field " + name +
                                   " is no day of the calendar");
      std::memcpy(at, digits.data(), digits.size());
    } else {  // 'L'
      const char byte = LogicalByte(v.text);
      if (byte == 0 || width < 1)
        return refuse("22018", "Invalid character value for cast: '" + GbkToUtf8(v.text) + "' in the field " + name +
                                   " (a logical is T, F, Y, N, ?, 1 or 0)");
      *at = byte;
    }
  }
  raw = std::move(out);
  return true;
}

bool DbaseFile::AppendRecord(const std::vector<DbaseValue>& values, std::string& state, std::string& error) {
  // Every value is checked before anything is written, so a refused record
  // leaves the file as it was.
  std::string raw;
  return FormatRecord(values, std::string(), raw, state, error) && AppendRawRecord(raw, state, error);
}

bool DbaseFile::AppendRawRecord(const std::string& raw, std::string& state, std::string& error) {
  DBFHandle h = H(handle_);
  state = "HY000";
  if (raw.size() != recordLength_) {
    error = "a record of " + std::to_string(raw.size()) + " bytes is none of " + path_;
    return false;
  }
  if (writeError_ == 0) {
    KeepOriginal();
    // Past the records counted and those appended before it; the header is
    // not written until the appends are committed.
    const long long at =
        static_cast<long long>(h->nHeaderLength) + static_cast<long long>(h->nRecords) * h->nRecordLength;
    if (WriteAt(DbaseFileDescriptor(h), at, raw.data(), raw.size())) {
      ++h->nRecords;
      return true;
    }
    writeError_ = errno ? errno : EIO;
  }
  error = "cannot write " + path_ + ": " + std::strerror(writeError_);
  return false;
}

bool DbaseFile::CommitAppends(std::string& error) {
  DBFHandle h = H(handle_);
  auto failed = [&] {
    if (writeError_ == 0) writeError_ = errno ? errno : EIO;
    error = "cannot write " + path_ + ": " + std::strerror(writeError_);
    return false;
  };
  if (writeError_ != 0) return failed();
  if (!h || h->nRecords == counted_) return true;
  const int fd = DbaseFileDescriptor(h);
  const long long end =
      static_cast<long long>(h->nHeaderLength) + static_cast<long long>(h->nRecords) * h->nRecordLength;
  // The end mark, and nothing after it: what a writer that died left there
  // past the records it never counted goes.
  if (!WriteAt(fd, end, &kFileEnd, 1) || ::ftruncate(fd, static_cast<off_t>(end + 1)) != 0 || SyncCall(fd) != 0)
    return failed();
  char stamp[7];
  int year = 0, month = 0, day = 0;
  Today(year, month, day);
  stamp[0] = static_cast<char>(std::clamp(year, 0, 255));
  stamp[1] = static_cast<char>(month);
  stamp[2] = static_cast<char>(day);
  for (int i = 0; i < 4; ++i) stamp[3 + i] = static_cast<char>((static_cast<unsigned>(h->nRecords) >> (8 * i)) & 0xFF);
  // The records are on the disk: this one write makes them the file's.
  if (!WriteAt(fd, 1, stamp, sizeof stamp)) return failed();
  counted_ = h->nRecords;
  // The committed file is the one a later failure puts back.
  original_ = false;
  return true;
}

bool DbaseFile::WriteCopy(DbaseScratchFile& scratch, const std::vector<std::string_view>& records,
                          std::string& error) const {
  DBFHandle h = H(handle_);
  const int fd = DbaseFileDescriptor(h);
  std::string header(static_cast<size_t>(h->nHeaderLength), '\0');
  struct stat st;
  if (header.size() < kFileHeader || ::pread(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()) ||
      ::fstat(fd, &st) != 0) {
    error = "cannot read the header of " + path_;
    return false;
  }
  StampHeader(header, records.size());
  NewFile file(scratch);
  if (!file.SetMode(st.st_mode & 07777, error) || !file.Write(header.data(), header.size(), error)) return false;
  for (const std::string_view record : records) {
    if (record.size() != recordLength_) {
      error = "a record of " + std::to_string(record.size()) + " bytes is none of " + path_;
      return false;
    }
    if (!file.Write(record.data(), record.size(), error)) return false;
  }
  return file.Write(&kFileEnd, 1, error) && file.Finish(error);
}

}  // namespace platform::odbc
