// The check that a dBase (.dbf) file's header describes its records, made
// before anything of a file is read or written: a header that does not would
// have its records read shifted, and a table written back whole from such a
// reading loses the bytes it did not see. Every reader of the files (the
// data source's module, the library's own table files) opens them through
// DbaseFile, which makes this check; its writer checks the fields it writes
// against the same rules.
//
// A header describes its records when:
// - it is whole: 32 bytes, then one descriptor of 32 bytes per field, then
//   the end mark 0x0D, and the header length it gives is exactly that (a
//   file of version 0x30 to 0x32 may also have 263 bytes of backlink after
//   the end mark, counted in the header length);
// - each field has a width its type allows: none of width 0, a date 8
//   bytes, a logical 1, a memo 10 (or 4, as some writers keep it), and
//   these three no decimals; a number (N, F) with decimals has room for
//   them, a point and a digit (at most the width less 2). The decimals byte
//   of a character field is not read (shapelib reads none: other programs
//   keep a preference of their own there), nor that of a type of another
//   program, whose meaning is that type's;
// - the record length is 1 (the deletion flag) plus the widths of the fields;
// - the file holds every record the header counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::odbc {

// The header of a file as the check read it.
struct DbaseHeaderLayout {
  size_t headerLength = 0;
  size_t recordLength = 0;
  size_t records = 0;
  std::vector<size_t> widths;  // each field's
};

// How many of a file's first bytes the check needs: every header it can
// take, and the descriptors a header length too short leaves out.
constexpr size_t kDbaseHeaderBytes = 65536 + 512;

// Why a file whose first bytes are `head` (at most kDbaseHeaderBytes of
// them: all it holds when it is shorter) and whose size is `size` is not a
// dBase table, such as "header length 100 does not match its 5 fields
// (expected 193)"; empty when its header describes its records, `layout`
// then set. A header that describes its records is found to do so from as
// many first bytes as its header length alone, with the same layout: the
// bytes past it only tell the fault of one that does not.
std::string DbaseHeaderFault(std::string_view head, unsigned long long size, DbaseHeaderLayout& layout);

// Why a field of this type, with these width and decimals bytes of its
// descriptor, cannot be (the field named `name`, UTF-8, in the text); empty
// when it can. `width` is set to the field's width in a record (its width
// byte).
std::string DbaseFieldFault(const std::string& name, char type, unsigned char widthByte,
                            unsigned char decimalsByte, size_t& width);

// The names of the field descriptors in `head` (a file's first bytes, as
// DbaseHeaderFault takes them), up to the end mark or the last whole
// descriptor: what a damaged header still tells of its fields. GBK, as the
// file holds them.
std::vector<std::string> DbaseDescriptorNames(std::string_view head);

}  // namespace platform::odbc
