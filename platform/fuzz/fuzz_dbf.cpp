// Reads arbitrary bytes as a dBase (.dbf) table, as a data source's load
// does: the file opened for reading, its fields, and every record with its
// deletion flag. Whatever opens must be written back unchanged, as the data
// source writes a table whole: every record formatted again from the values
// it reads over its own bytes keeps them, the file written whole from those
// records holds the input's bytes up to its last record (only the date of
// last update may differ) and reads back as the same rows. The header check
// takes or refuses a header from its stated length alone as it does from
// all the bytes it may look at. A header that
// does not describe its records (fields that do not cover the record, a
// header length that leaves records shifted) fails here. A file that opens
// is then opened for appending and given
// one record of nulls, and must read again with one record more. Then its
// first record's values are appended again, and once more each with the
// input's last byte added: an append either goes in (one record more) or is
// refused with the state of a value that does not fit (22001, 22018, 22003,
// 22007, 22008, or HY000 for one the file library refuses) and leaves the file's
// bytes as they were. Nothing may crash, overflow or
// run away with the record count the header claims (the sanitizers and the
// time limit check).
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/odbc/DbaseFile.h"
#include "platform/odbc/DbaseHeader.h"
#include "platform/odbc/DbaseScratch.h"

namespace {

// A file of this process (forked fuzzers run side by side), in shared
// memory where the system has it: a file written whole is synced to the
// disk.
std::string FilePath(const char* suffix) {
  struct stat st;
  const std::string folder = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
  return folder + "/scrivel-fuzz-dbf-" + std::to_string(::getpid()) + suffix;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Reads every record; the record count, or -1 when the file does not open.
int ReadAll(const std::string& path) {
  std::unique_ptr<platform::odbc::DbaseFile> file = platform::odbc::DbaseFile::Open(path, false);
  if (!file) return -1;
  const size_t fieldCount = file->Fields().size();
  const int n = file->RecordCount();
  for (int r = 0; r < n; ++r) {
    file->IsDeleted(r);
    if (file->ReadRecord(r).size() != fieldCount) std::abort();
  }
  return n;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using platform::odbc::DbaseFile;
using platform::odbc::DbaseValue;

bool SameValues(const std::vector<DbaseValue>& a, const std::vector<DbaseValue>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].null != b[i].null || a[i].text != b[i].text) return false;
  }
  return true;
}

// Writes the file at `path` back whole with no change into `copy`, as the
// data source writes a table after an update; aborts when that changes a
// byte of a record or the header (the date of last update aside), or the
// copy does not read as the same rows.
void CheckWrittenBackUnchanged(const std::string& path, const std::string& copy) {
  const std::string original = Bytes(path);
  std::unique_ptr<DbaseFile> file = DbaseFile::Open(path, false);
  if (!file) std::abort();
  const int n = file->RecordCount();
  std::vector<std::string> records;
  for (int r = 0; r < n; ++r) {
    const std::string raw = file->ReadRawRecord(r);
    std::string formatted, state, error;
    if (!file->FormatRecord(file->ReadRecord(r), raw, formatted, state, error)) std::abort();
    if (formatted.size() != raw.size() || formatted.compare(1, std::string::npos, raw, 1) != 0) std::abort();
    records.push_back(raw);
  }
  const std::vector<std::string_view> views(records.begin(), records.end());
  std::string error;
  platform::odbc::DbaseScratchFile scratch(copy);
  if (!scratch.Create(error) || !file->WriteCopy(scratch, views, error) || !scratch.Replace(error)) std::abort();
  const std::string written = Bytes(copy);
  // Up to the last record, byte for byte; then the end mark alone.
  const size_t end = written.size() - 1;
  if (written.size() < 32 || end > original.size() || written[end] != '\x1a') std::abort();
  for (size_t i = 0; i < end; ++i) {
    if ((i < 1 || i > 3) && written[i] != original[i]) std::abort();
  }
  std::unique_ptr<DbaseFile> reader = DbaseFile::Open(copy, false);
  if (!reader || reader->RecordCount() != n || reader->Fields().size() != file->Fields().size()) std::abort();
  for (int r = 0; r < n; ++r) {
    if (reader->IsDeleted(r) != file->IsDeleted(r) || !SameValues(reader->ReadRecord(r), file->ReadRecord(r)))
      std::abort();
  }
  ::unlink(copy.c_str());
}

// The header check takes a header that describes its records from the
// first bytes as far as its header length alone (all an open reads of
// it), with the layout it finds among all the bytes it may look at, and
// refuses from them every header it refuses there; aborts when not.
void CheckHeaderReadToItsLength(const uint8_t* data, size_t size) {
  using platform::odbc::DbaseHeaderFault;
  using platform::odbc::DbaseHeaderLayout;
  const std::string_view all(reinterpret_cast<const char*>(data), std::min(size, platform::odbc::kDbaseHeaderBytes));
  size_t length = all.size();
  if (size >= 32) length = std::max<size_t>(32, std::min<size_t>(data[8] | (data[9] << 8), size));
  DbaseHeaderLayout whole, stated;
  const bool takesWhole = DbaseHeaderFault(all, size, whole).empty();
  const bool takesStated = DbaseHeaderFault(all.substr(0, length), size, stated).empty();
  if (takesWhole != takesStated) std::abort();
  if (takesWhole && (whole.headerLength != stated.headerLength || whole.recordLength != stated.recordLength ||
                     whole.records != stated.records || whole.widths != stated.widths))
    std::abort();
}

// Appends `values`; aborts when the append breaks its contract.
void AppendChecked(const std::string& path, const std::vector<platform::odbc::DbaseValue>& values) {
  const int before = ReadAll(path);
  const std::string bytes = Bytes(path);
  std::string state, error;
  bool appended = false;
  {
    std::unique_ptr<platform::odbc::DbaseFile> file = platform::odbc::DbaseFile::Open(path, true);
    if (!file) std::abort();
    appended = file->AppendRecord(values, state, error);
    std::string closing;
    if (!file->Close(false, closing)) std::abort();  // nothing here fails to write
  }
  if (appended) {
    if (ReadAll(path) != before + 1) std::abort();
    return;
  }
  if (state != "22001" && state != "22018" && state != "22003" && state != "22007" && state != "22008" &&
      state != "HY000")
    std::abort();
  if (error.empty() || Bytes(path) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FilePath(".dbf");
  WriteFile(path, data, size);
  CheckHeaderReadToItsLength(data, size);
  const int before = ReadAll(path);
  if (before >= 0) {
    CheckWrittenBackUnchanged(path, FilePath("-copy.dbf"));
    std::unique_ptr<platform::odbc::DbaseFile> file = platform::odbc::DbaseFile::Open(path, true);
    if (!file) std::abort();  // it opened for reading a moment ago
    std::string state, error;
    const size_t fieldCount = file->Fields().size();
    const bool appended = file->AppendRecord(std::vector<platform::odbc::DbaseValue>(fieldCount), state, error);
    file.reset();
    if (appended && fieldCount > 0 && ReadAll(path) != before + 1) std::abort();
    if (before > 0 && fieldCount > 0) {
      std::vector<platform::odbc::DbaseValue> values;
      {
        std::unique_ptr<platform::odbc::DbaseFile> reader = platform::odbc::DbaseFile::Open(path, false);
        if (!reader) std::abort();
        values = reader->ReadRecord(0);
      }
      AppendChecked(path, values);
      for (auto& v : values) {
        v.null = false;
        v.text += static_cast<char>(data[size - 1]);
      }
      AppendChecked(path, values);
    }
  }
  ::unlink(path.c_str());
  return 0;
}
