// A dBase (.dbf) table file, read and appended to through shapelib. Field
// names and character values are the file's own bytes (GBK); numbers, dates
// and logicals are given and taken as text in the forms SQL uses ("12.50",
// "2020-01-02", "1"/"0"). Paths are the system's (UTF-8).
//
// The values a field takes (anything else is refused with an ODBC state):
// - Character (and memo or any other type): a text of at most the field's
//   width in bytes (22001), without a NUL character (22018).
// - Number (N) and float (F): a decimal number, signs, a point and an
//   exponent allowed, blanks around it (22018 for anything else, such as
//   "0x10", "inf" or "1,5"), that fits the field's width written with its
//   decimals (22003).
// - Date: YYYYMMDD or YYYY-MM-DD (22007 for another form), a day of the
//   calendar of a year from 1 to 9999 (22008 for one that is not, such as
//   2021-02-30).
// - Logical: one of T, F, Y, N and ? in either case, or 1 and 0 (22018 for
//   anything else); ? is written as it is and reads back as null.
// - Null, in a field of any type: the field all blanks. A field all blanks
//   reads back as null, whatever its type; so does a number of '*', a date
//   of zeros and a logical '?', as other programs write them.
// Every write of the file sets its header's date of last update to the
// local date of the write.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::odbc {

class DbaseScratchFile;

struct DbaseField {
  std::string name;
  char type = 'C';  // 'C' character, 'N' number, 'F' float, 'D' date, 'L' logical
  int width = 1;
  int decimals = 0;
};

// A value of a record: null, or its text. A value given to replace a
// record's that is marked `keep` keeps the field's bytes of that record.
struct DbaseValue {
  bool null = true;
  std::string text;
  bool keep = false;
};

class DbaseFile {
 public:
  DbaseFile(const DbaseFile&) = delete;
  DbaseFile& operator=(const DbaseFile&) = delete;
  ~DbaseFile();

  // An existing file, for reading (and appending when `write`); null when
  // it cannot be opened, its name does not end in ".dbf", or its header
  // does not describe its records (DbaseHeader.h: a header length or field
  // widths that would read the records shifted, a record count past the
  // end of the file). Nothing of such a file is read or written.
  static std::unique_ptr<DbaseFile> Open(const std::string& path, bool write);
  // The same, with `error` saying why when null: "not a dBase table: PATH:
  // " and the fault, such as "header length 100 does not match its 5
  // fields (expected 193)", or "cannot open PATH: " and the system's reason.
  static std::unique_ptr<DbaseFile> Open(const std::string& path, bool write, std::string& error);
  // A new empty file with these fields in place of any file there, open for
  // appending: written into a scratch file beside it and renamed over it
  // (over the file a symbolic link names, so that the link stays one), as
  // WriteEmptyDbaseFile writes it. Names longer than the format's 10 bytes
  // are cut at a GBK character boundary. Null, with `error` set, when the
  // file or a field cannot be made (a field the readers would refuse,
  // DbaseHeader.h, is never written), or a file there is read-only.
  static std::unique_ptr<DbaseFile> Create(const std::string& path, const std::vector<DbaseField>& fields,
                                           std::string& error);

  const std::vector<DbaseField>& Fields() const { return fields_; }
  int RecordCount() const;
  bool IsDeleted(int record) const;
  // The values of one record; character values keep their bytes, with
  // blanks around them removed (a text all blanks is null).
  std::vector<DbaseValue> ReadRecord(int record) const;
  // The bytes of one record as the file holds them, its deletion flag
  // first.
  std::string ReadRawRecord(int record) const;
  // The values of a record's bytes, as ReadRecord reads them.
  std::vector<DbaseValue> ValuesOf(const std::string& raw) const;

  // The bytes of a record (not deleted) of these values, one per field
  // (missing ones null), each checked as the file header's comment says;
  // false, with `state` (an ODBC state) and `error` set, for a value its
  // field refuses. With `base`, the bytes of a record of this file that the
  // new one replaces, a field whose value is marked `keep`, or is the value
  // the field holds there, keeps its bytes of `base` unchecked: a value
  // another program wrote stays as it was.
  bool FormatRecord(const std::vector<DbaseValue>& values, const std::string& base, std::string& raw,
                    std::string& state, std::string& error) const;
  // The checks of FormatRecord alone: true when the record would be taken.
  bool CheckRecord(const std::vector<DbaseValue>& values, std::string& state, std::string& error) const;
  // Appends a record of these values (FormatRecord's checks first: a value
  // refused writes nothing), or one of a record's bytes. The record is
  // written past the records the header counts, where readers do not look;
  // it becomes the file's when the appends are committed (CommitAppends, or
  // the close), so a writer that dies before leaves the file as it was
  // counted. A record that cannot be written (the disk full or failing)
  // returns false with state HY000; no record appended since is counted
  // then, and the file is put back as it was when it is closed.
  bool AppendRecord(const std::vector<DbaseValue>& values, std::string& state, std::string& error);
  bool AppendRawRecord(const std::string& raw, std::string& state, std::string& error);
  // Makes the records appended since the last commit the file's: the end
  // mark written after them and any bytes past it dropped (records a writer
  // that died left uncounted), the records flushed to the disk, and then
  // the header's record count and date of last update written, in one
  // write: the one moment at which they all become the file's. False, with
  // `error` set, when a write failed (nothing is counted then).
  bool CommitAppends(std::string& error);

  // Writes the file whole into `scratch` (made, and not yet renamed),
  // holding these records (bytes as ReadRawRecord gives them) under this
  // file's header, its record count and date of last update made the new
  // file's, with this file's permissions, and flushes it to the disk; the
  // caller renames it over the file. False, with `error` set, when it
  // cannot be written whole.
  bool WriteCopy(DbaseScratchFile& scratch, const std::vector<std::string_view>& records, std::string& error) const;

  // Commits the records appended (with `flush`, the header then flushed to
  // the disk too) and closes the file. False, with `error` set, when a
  // write, flush or close of the file failed since it was opened; a file
  // opened to append to is then cut back to the bytes it had when opened.
  // The destructor closes an open file the same way.
  bool Close(bool flush, std::string& error);

 private:
  DbaseFile(void* handle, std::string path);
  void ReadFields();
  void KeepOriginal();
  void PutBackOriginal() const;

  void* handle_;
  std::string path_;
  std::vector<DbaseField> fields_;
  // Where each field's bytes begin in a record.
  std::vector<size_t> offsets_;
  size_t recordLength_ = 0;
  // The first error (errno) of a write, flush or close of the file.
  int writeError_ = 0;
  // The records the file's header counts; past them, the records
  // appended and not yet committed.
  int counted_ = 0;
  // What an append changes in a file that was there: its size, its
  // 32-byte header, and the bytes after its last counted record (the end
  // mark, and what a writer that died left there).
  bool original_ = false;
  long long originalSize_ = 0;
  std::string originalHeader_;
  std::string originalTail_;
};

// Writes a new empty dBase file with these fields in place of the file
// `path` (any file there, or none): into a scratch file beside it
// (DbaseScratch.h), flushed to the disk, then renamed over it. Field names
// are cut as Create cuts them. False, with `error` set, when a field cannot
// be made or the file cannot be written whole; nothing is left of it then,
// and a file there keeps its bytes.
bool WriteEmptyDbaseFile(const std::string& path, const std::vector<DbaseField>& fields, std::string& error);

// The number a number field's text (as ReadRecord gives it) holds, read as
// the fields take numbers; false for a text that is none (such as "1,5",
// which another program may have written).
bool DbaseNumberValue(const std::string& text, double& value);

// The SQL column type a field is given as, with its width and decimals
// where it has them: Char(n), Integer(n) (N with no decimals and at most 11
// digits), Numeric(p,s), Double(p,s) (F), Date or Bit.
std::string DbaseSqlType(const DbaseField& field);

// The field name cut to the format's 10 bytes without splitting a GBK
// character.
std::string CutDbaseFieldName(const std::string& name);

}  // namespace platform::odbc
