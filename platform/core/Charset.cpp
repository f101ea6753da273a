#include "platform/core/Charset.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

// The iconv descriptors of one direction that no conversion is using.
// Opening a descriptor costs far more than converting a short text, and
// every text a window measures or draws is converted; so a conversion takes
// a descriptor from here, or opens one when none is idle, and gives it back
// when done. A descriptor serves one conversion at a time (they are not
// thread-safe); the pool holds as many as ever ran at once, and closes them
// when it is destroyed (at exit, or when the module holding it is unloaded).
class DescriptorPool {
 public:
  DescriptorPool(const char* to, const char* from) : to_(to), from_(from) {}
  ~DescriptorPool() {
    for (iconv_t cd : idle_) iconv_close(cd);
  }
  DescriptorPool(const DescriptorPool&) = delete;
  DescriptorPool& operator=(const DescriptorPool&) = delete;

  const char* To() const { return to_; }
  const char* From() const { return from_; }

  // An idle descriptor, or null when none is.
  iconv_t Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (idle_.empty()) return nullptr;
    const iconv_t cd = idle_.back();
    idle_.pop_back();
    return cd;
  }

  void Give(iconv_t cd) {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(cd);
  }

 private:
  const char* to_;
  const char* from_;
  std::mutex mutex_;
  std::vector<iconv_t> idle_;
};

enum Direction { kGbkToUtf16, kUtf16ToGbk, kUtf16ToUtf8, kUtf8ToUtf16, kUtf8ToGbk, kDirections };

constexpr const char* kNames[kDirections][2] = {
    {"UTF-16LE", "GBK"}, {"GBK", "UTF-16LE"}, {"UTF-8", "UTF-16LE"}, {"UTF-16LE", "UTF-8"}, {"GBK", "UTF-8"}};

// Set when the pools are destroyed: a conversion made after that (by a
// static object destroyed later) opens and closes a descriptor of its own.
std::atomic<bool> g_poolsGone{false};

struct Pools {
  DescriptorPool byDirection[kDirections] = {
      {kNames[0][0], kNames[0][1]}, {kNames[1][0], kNames[1][1]}, {kNames[2][0], kNames[2][1]},
      {kNames[3][0], kNames[3][1]}, {kNames[4][0], kNames[4][1]}};
  ~Pools() { g_poolsGone = true; }
};

// The pool of `direction`; null once the pools are destroyed.
DescriptorPool* Pool(Direction direction) {
  if (g_poolsGone) return nullptr;
  static Pools pools;
  return &pools.byDirection[direction];
}

// One iconv conversion of `direction`, on a pooled descriptor set back to
// its initial state (whatever the conversion before it left).
class Converter {
 public:
  explicit Converter(Direction direction) : pool_(Pool(direction)), cd_(pool_ ? pool_->Take() : nullptr) {
    if (!cd_) {
      cd_ = iconv_open(kNames[direction][0], kNames[direction][1]);
      if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  }
  ~Converter() {
    if (pool_ && !g_poolsGone)
      pool_->Give(cd_);
    else
      iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in` (inUnit-byte units), writing '?' in the target encoding for
  // each unit that cannot be converted.
  std::string Run(const char* in, size_t inBytes, size_t inUnit, const std::string& question) {
    std::string out;
    out.resize(inBytes * 2 + 16);
    char* src = const_cast<char*>(in);
    size_t srcLeft = inBytes;
    size_t used = 0;
    while (srcLeft > 0) {
      char* dst = out.data() + used;
      size_t dstLeft = out.size() - used;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      used = out.size() - dstLeft;
      if (r != static_cast<size_t>(-1)) break;
      if (errno == E2BIG) {
        out.resize(out.size() * 2);
      } else {
        // EILSEQ or EINVAL (truncated sequence): skip one unit, write '?'.
        size_t skip = inUnit < srcLeft ? inUnit : srcLeft;
        src += skip;
        srcLeft -= skip;
        if (out.size() - used < question.size()) out.resize(out.size() * 2 + question.size());
        out.replace(used, question.size(), question);
        used += question.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
      }
    }
    out.resize(used);
    return out;
  }

  // Converts `in` whole; false at the first sequence that cannot be, whose
  // bytes (a UTF-8 character, or the byte that opens none) go to `failed`.
  bool RunExact(const char* in, size_t inBytes, std::string& out, std::string& failed) {
    out.assign(inBytes * 2 + 16, '\0');
    char* src = const_cast<char*>(in);
    size_t srcLeft = inBytes;
    size_t used = 0;
    while (srcLeft > 0) {
      char* dst = out.data() + used;
      size_t dstLeft = out.size() - used;
      const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      used = out.size() - dstLeft;
      if (r != static_cast<size_t>(-1)) break;
      if (errno != E2BIG) {
        failed.assign(src, Utf8SequenceLength(src, srcLeft));
        return false;
      }
      out.resize(out.size() * 2);
    }
    out.resize(used);
    return true;
  }

 private:
  // The bytes of the UTF-8 sequence at `s` (`left` of them there): its
  // lead byte and the continuation bytes that follow it, as many as the
  // lead announces; a byte that opens no sequence alone.
  static size_t Utf8SequenceLength(const char* s, size_t left) {
    const unsigned char lead = static_cast<unsigned char>(s[0]);
    const size_t n = lead >= 0xC0 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF8 ? 4 : 1;
    size_t length = 1;
    while (length < n && length < left && (static_cast<unsigned char>(s[length]) & 0xC0) == 0x80) ++length;
    return length;
  }

  DescriptorPool* pool_;
  iconv_t cd_;
};

const std::string kQuestionGbk = "?";
const std::string kQuestionUtf16("?\0", 2);

std::u16string BytesToU16(const std::string& bytes) {
  std::u16string s(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return s;
}

std::string U16ToBytes(std::u16string_view s) {
  std::string bytes(s.size() * 2, '\0');
  for (size_t i = 0; i < s.size(); ++i) {
    bytes[2 * i] = static_cast<char>(s[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(s[i] >> 8);
  }
  return bytes;
}

}  // namespace

std::u16string GbkToUtf16(std::string_view gbk) {
  if (gbk.empty()) return {};
  Converter c(kGbkToUtf16);
  return BytesToU16(c.Run(gbk.data(), gbk.size(), 1, kQuestionUtf16));
}

std::string Utf16ToGbk(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  Converter c(kUtf16ToGbk);
  std::string bytes = U16ToBytes(utf16);
  return c.Run(bytes.data(), bytes.size(), 2, kQuestionGbk);
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  Converter c(kUtf16ToUtf8);
  std::string bytes = U16ToBytes(utf16);
  return c.Run(bytes.data(), bytes.size(), 2, kQuestionGbk);
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  Converter c(kUtf8ToUtf16);
  return BytesToU16(c.Run(utf8.data(), utf8.size(), 1, kQuestionUtf16));
}

std::string GbkToUtf8(std::string_view gbk) { return Utf16ToUtf8(GbkToUtf16(gbk)); }

std::string Utf8ToGbk(std::string_view utf8) { return Utf16ToGbk(Utf8ToUtf16(utf8)); }

bool Utf8ToGbkExact(std::string_view utf8, std::string& gbk, std::string& failed) {
  std::string out;
  if (!utf8.empty()) {
    Converter c(kUtf8ToGbk);
    if (!c.RunExact(utf8.data(), utf8.size(), out, failed)) return false;
  }
  gbk = std::move(out);
  return true;
}

size_t Utf16Length(const WCHAR* s) {
  size_t n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}

}  // namespace platform
