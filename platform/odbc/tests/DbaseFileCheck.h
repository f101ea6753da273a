// Two other readers of the dBase files the tests write. CheckDbaseFile
// reads a file on its own, strictly, as a program that refuses what the
// format does not allow: the header (its date of last update a day of the
// calendar, its lengths those of its fields), every record's bytes and end
// mark, and every date, logical and number field's text. ReadWithDbfdump
// runs shapelib's dbfdump (Debian package shapelib) over it.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/odbc/tests/CommandLines.h"
#include "platform/testsupport/FileBytes.h"

namespace odbc_test {

struct DbaseFileReport {
  bool whole = false;              // the header and every record are there, lengths as the header says
  int records = 0;                 // records the header counts
  int year = 0, month = 0, day = 0;  // the header's date of last update
  std::vector<std::string> problems;  // field values the format does not allow: "record R field F: 'text'"
};

namespace detail {

inline bool IsDigits(const std::string& s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return !s.empty();
}

inline bool IsCalendarDay(int y, int m, int d) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= (m == 2 && leap ? 29 : kDays[m - 1]);
}

// A number field as dBase writes it: blanks, then a sign, digits, a point
// and digits (an exponent in a float field).
inline bool IsDbaseNumber(const std::string& field, bool exponent) {
  size_t i = field.find_first_not_of(' ');
  if (i == std::string::npos) return true;  // blank: null
  if (field[i] == '-') ++i;
  size_t digits = 0;
  while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i, ++digits;
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (exponent && i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
    ++i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i;
    if (i == field.size()) return false;
    while (i < field.size() && field[i] >= '0' && field[i] <= '9') ++i;
  }
  return i == field.size();
}

}  // namespace detail

inline DbaseFileReport CheckDbaseFile(const std::string& path) {
  DbaseFileReport report;
  const std::string bytes = testsupport::ReadFileBytes(path);
  auto u8 = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
  if (bytes.size() < 33) return report;
  report.records = static_cast<int>(u8(4) | u8(5) << 8 | u8(6) << 16 | static_cast<uint32_t>(u8(7)) << 24);
  report.year = 1900 + u8(1);
  report.month = u8(2);
  report.day = u8(3);
  const size_t headerLength = u8(8) | u8(9) << 8, recordLength = u8(10) | u8(11) << 8;
  if (!detail::IsCalendarDay(report.year, report.month, report.day))
    report.problems.push_back("header date " + std::to_string(report.year) + "-" + std::to_string(report.month) + "-" +
                              std::to_string(report.day));
  struct Field {
    std::string name;
    char type;
    size_t width;
  };
  std::vector<Field> fields;
  size_t at = 32, widths = 1;
  while (at + 32 <= headerLength && bytes[at] != '\r') {
    const std::string name = bytes.substr(at, 11);
    fields.push_back({name.substr(0, name.find('\0')), bytes[at + 11], u8(at + 16)});
    widths += u8(at + 16);
    at += 32;
  }
  const size_t end = headerLength + static_cast<size_t>(report.records) * recordLength;
  // The field list ends with its mark, the fields fill the record, and the
  // records end with the end mark.
  if (at >= bytes.size() || bytes[at] != '\r' || widths != recordLength || bytes.size() != end + 1 ||
      bytes[end] != '\x1a')
    return report;
  report.whole = true;
  for (int r = 0; r < report.records; ++r) {
    const size_t record = headerLength + static_cast<size_t>(r) * recordLength;
    if (bytes[record] != ' ' && bytes[record] != '*') report.problems.push_back("record " + std::to_string(r + 1) + " flag");
    size_t offset = record + 1;
    for (const Field& f : fields) {
      const std::string text = bytes.substr(offset, f.width);
      offset += f.width;
      bool good = true;
      if (f.type == 'D') {
        good = text == std::string(f.width, ' ') ||
               (f.width == 8 && detail::IsDigits(text) &&
                detail::IsCalendarDay(std::stoi(text.substr(0, 4)), std::stoi(text.substr(4, 2)),
                                      std::stoi(text.substr(6, 2))));
      } else if (f.type == 'L') {
        good = f.width == 1 && std::string("TtFfYyNn? ").find(text[0]) != std::string::npos;
      } else if (f.type == 'N' || f.type == 'F') {
        good = detail::IsDbaseNumber(text, f.type == 'F');
      } else {
        good = text.find('\0') == std::string::npos;
      }
      if (!good) report.problems.push_back("record " + std::to_string(r + 1) + " field " + f.name + ": '" + text + "'");
    }
  }
  return report;
}

// What shapelib's dbfdump prints of the file (its fields, then a line per
// record), or "dbfdump failed".
inline std::vector<std::string> ReadWithDbfdump(const std::string& path) {
  const CommandLines run = RunCommandLines("dbfdump -r '" + path + "' 2>&1");
  if (!run.exitedZero) return {"dbfdump failed"};
  return run.lines;
}

// Both readers read the file whole, `records` records, and find nothing the
// format does not allow.
inline void ExpectReadByOtherReaders(const std::string& path, int records) {
  const DbaseFileReport report = CheckDbaseFile(path);
  EXPECT_TRUE(report.whole) << path;
  EXPECT_EQ(report.records, records) << path;
  EXPECT_EQ(report.problems, std::vector<std::string>{}) << path;
  EXPECT_EQ(ReadWithDbfdump(path).size(), static_cast<size_t>(records) + 1) << path;
}

}  // namespace odbc_test
