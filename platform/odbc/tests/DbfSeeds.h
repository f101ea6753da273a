// The dBase fuzzer's seeds (platform/fuzz/seeds/fuzz_dbf), which the tests
// of damaged and odd files use as they are.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/testsupport/FileBytes.h"

namespace odbc_test {

// The bytes of the seed `name`; empty when it cannot be read.
inline std::string DbfSeedBytes(const std::string& name) {
  const char* data = std::getenv("SCRIVEL_TEST_DATA");
  return testsupport::ReadFileBytes(std::string(data ? data : "platform") + "/fuzz/seeds/fuzz_dbf/" + name);
}

// The seed `name` copied to `path`; its bytes.
inline std::string CopyDbfSeed(const std::string& name, const std::string& path) {
  const std::string bytes = DbfSeedBytes(name);
  testsupport::WriteFileBytes(path, bytes);
  return bytes;
}

}  // namespace odbc_test
