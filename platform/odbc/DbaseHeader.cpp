/*
 * Checks a dBase file's first bytes against its size before anything else is read.
 * DbaseHeaderFault reads the little-endian lengths and record count of the 32-byte file header,
 * finds the descriptors' end mark, and then checks the header length, each field through
 * DbaseFieldFault, the record length as their sum, and that the file has room for the counted
 * records. It returns the first fault found as text, and sets `layout` only when there is none.
 * DbaseDescriptorNames reuses the end-mark search to list the raw GBK names of a header.
 */
#include "platform/odbc/DbaseHeader.h"

#include <algorithm>

#include "platform/core/Charset.h"

namespace platform::odbc {

namespace {

constexpr size_t kFileHeader = 32;
constexpr size_t kDescriptor = 32;
constexpr char kHeaderEnd = '\r';
// What a file of version 0x30 to 0x32 keeps between the end mark and its records.
constexpr size_t kBacklink = 263;

unsigned Byte(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }

std::string Number(unsigned long long n) { return std::to_string(n); }

// The place of the end mark of the descriptors: the first descriptor that
// begins with it. False when no descriptor of `head` does.
bool FindHeaderEnd(std::string_view head, size_t& fields) {
  // Only the first byte of each 32-byte slot is tested. For 5 fields the mark sits at byte 192 and
  // `fields` becomes 5; a slot starting past `head` is never read.
  for (size_t at = kFileHeader, i = 0; at < head.size(); at += kDescriptor, ++i) {
    if (head[at] == kHeaderEnd) {
      fields = i;
      return true;
    }
  }
  return false;
}

bool IsBacklinkVersion(unsigned version) { return version >= 0x30 && version <= 0x32; }

std::string NameOf(std::string_view descriptor) {
  const std::string_view name = descriptor.substr(0, 11);
  // find gives npos when the 11 bytes hold no NUL, so min keeps all 11 of them.
  return GbkToUtf8(std::string(name.substr(0, std::min(name.find('\0'), name.size()))));
}

}  // namespace

std::string DbaseFieldFault(const std::string& name, char type, unsigned char widthByte,
                            unsigned char decimalsByte, size_t& width) {
  const std::string field = "the field " + name + " of type " + std::string(1, type);
  width = widthByte;
  if (width == 0) return field + " has width 0";
  auto fixed = [&](size_t takes, const char* what) -> std::string {
    // Width 4 is let through only for a memo; a date of width 4 is still refused.
    if (width != takes && !(type == 'M' && width == 4))
      return field + " has width " + Number(width) + " (" + what + ")";
    if (decimalsByte != 0) return field + " has " + Number(decimalsByte) + " decimals (its type has none)";
    return {};
  };
  switch (type) {
    case 'N':
    case 'F':
      // With decimals, the width must hold them, a point and a digit. Width 5 takes 3 decimals
      // (3+2=5) but refuses 4 (6>5). With no decimals, any nonzero width passes.
      if (decimalsByte != 0 && decimalsByte + 2u > width)
        return field + " has " + Number(decimalsByte) + " decimals in a width of " + Number(width);
      return {};
    case 'D':
      return fixed(8, "a date takes 8");
    case 'L':
      return fixed(1, "a logical takes 1");
    case 'M':
      return fixed(10, "a memo takes 10, or 4");
    // Character and other programs' types take any nonzero width, and their decimals byte is not
    // read.
    default:
      return {};
  }
}

std::string DbaseHeaderFault(std::string_view head, unsigned long long size, DbaseHeaderLayout& layout) {
  if (size < kFileHeader || head.size() < kFileHeader)
    return "its header is cut short (" + Number(size) + " of " + Number(kFileHeader) + " bytes)";
  const size_t headerLength = Byte(head, 8) | (Byte(head, 9) << 8);
  const size_t recordLength = Byte(head, 10) | (Byte(head, 11) << 8);
  const unsigned long long records = static_cast<unsigned long long>(Byte(head, 4)) | (Byte(head, 5) << 8) |
                                     (Byte(head, 6) << 16) | (static_cast<unsigned long long>(Byte(head, 7)) << 24);
  if (headerLength > size)
    return "header length " + Number(headerLength) + " runs past the end of the file (" + Number(size) + " bytes)";
  size_t fields = 0;
  if (!FindHeaderEnd(head, fields))
    return "its field descriptors have no end mark (0x0D)";
  // For 5 fields this is 32+160+1=193; a version 0x30-0x32 file may also give 193+263=456.
  const size_t expected = kFileHeader + kDescriptor * fields + 1;
  if (headerLength != expected && !(IsBacklinkVersion(Byte(head, 0)) && headerLength == expected + kBacklink))
    return "header length " + Number(headerLength) + " does not match its " + Number(fields) + " fields (expected " +
           Number(expected) + ")";
  DbaseHeaderLayout read;
  // Starts at 1 for the deletion flag that leads each record.
  size_t sum = 1;
  for (size_t i = 0; i < fields; ++i) {
    const std::string_view d = head.substr(kFileHeader + kDescriptor * i, kDescriptor);
    size_t width = 0;
    std::string fault = DbaseFieldFault(NameOf(d), d[11], static_cast<unsigned char>(d[16]),
                                        static_cast<unsigned char>(d[17]), width);
    if (!fault.empty()) return fault;
    read.widths.push_back(width);
    sum += width;
  }
  if (recordLength != sum)
    return "record length " + Number(recordLength) + " does not match its fields (expected " + Number(sum) + ")";
  // recordLength equals sum, which is at least 1, and headerLength is at most size, so this
  // neither divides by zero nor wraps. For example, size 1000, header 193 and record 40 give room
  // for 20.
  const unsigned long long held = (size - headerLength) / recordLength;
  if (records > held)
    return "record count " + Number(records) + " runs past the end of the file (room for " + Number(held) + ")";
  read.headerLength = headerLength;
  read.recordLength = recordLength;
  read.records = static_cast<size_t>(records);
  // Filled in a local copy, so a fault leaves the caller's layout untouched.
  layout = std::move(read);
  return {};
}

std::vector<std::string> DbaseDescriptorNames(std::string_view head) {
  std::vector<std::string> names;
  size_t fields = 0;
  // A header without an end mark yields no names at all.
  if (!FindHeaderEnd(head, fields)) return names;
  for (size_t i = 0; i < fields; ++i) {
    const std::string_view d = head.substr(kFileHeader + kDescriptor * i, 11);
    names.emplace_back(d.substr(0, std::min(d.find('\0'), d.size())));
  }
  return names;
}

}  // namespace platform::odbc
