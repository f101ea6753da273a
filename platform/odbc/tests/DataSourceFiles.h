// Files of the data source "Qelvo"'s folder for the tests that reach it as
// other programs do, by its name alone (the build's set-up is in the
// tests' environment).
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Charset.h"

namespace odbc_test {

// The data source's folder, where a bare table name is a file.
inline std::string DataSourceFolder() {
  const char* ini = std::getenv("ODBCSYSINI");
  return ini ? std::string(ini) + "/Qelvo" : std::string(".");
}

// A table of the data source's folder by a name of its own, removed at the
// end.
struct FolderTable {
  explicit FolderTable(const char* what)
      : name(std::string("scrivel_") + what + "_" + std::to_string(::getpid())),
        path(DataSourceFolder() + "/" + name + ".dbf") {
    std::remove(path.c_str());
  }
  ~FolderTable() { std::remove(path.c_str()); }
  FolderTable(const FolderTable&) = delete;
  FolderTable& operator=(const FolderTable&) = delete;
  std::string name;
  std::string path;
};

// A dBase file as another program writes it: the fields 名称 C(10), QTY
// N(5,0) and W N(8,2), code page GBK, and three records, the second of
// them deleted.
inline std::string DroppedDbaseFile() {
  struct Field {
    std::string name;
    char type;
    uint8_t width, decimals;
  };
  const Field fields[] = {{platform::Utf8ToGbk("名称"), 'C', 10, 0}, {"QTY", 'N', 5, 0}, {"W", 'N', 8, 2}};
  const std::vector<std::vector<std::string>> records = {
      {" ", platform::Utf8ToGbk("螺栓"), "3", "12.50"}, {"*", "gone", "1", "1.00"}, {" ", "nut", "4", "1.00"}};
  const uint16_t header = 32 + 32 * 3 + 1, length = 1 + 10 + 5 + 8;
  std::string bytes(32, '\0');
  bytes[0] = 3;
  bytes[1] = 125, bytes[2] = 1, bytes[3] = 1;
  bytes[4] = static_cast<char>(records.size());
  bytes[8] = static_cast<char>(header & 0xff), bytes[9] = static_cast<char>(header >> 8);
  bytes[10] = static_cast<char>(length);
  bytes[29] = 0x7a;  // code page 936
  for (const Field& f : fields) {
    std::string d(32, '\0');
    d.replace(0, f.name.size(), f.name);
    d[11] = f.type;
    d[16] = static_cast<char>(f.width);
    d[17] = static_cast<char>(f.decimals);
    bytes += d;
  }
  bytes += '\r';
  for (const auto& r : records) {
    bytes += r[0];
    for (size_t i = 0; i < 3; ++i) {
      const std::string& v = r[i + 1];
      const std::string pad(fields[i].width - v.size(), ' ');
      bytes += fields[i].type == 'C' ? v + pad : pad + v;
    }
  }
  return bytes + '\x1a';
}

}  // namespace odbc_test
