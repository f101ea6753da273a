#include "platform/core/Charset.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// "明细表" in GBK and UTF-16.
const std::string kGbk = "\xC3\xF7\xCF\xB8\xB1\xED";
const std::u16string kUtf16 = u"\u660E\u7EC6\u8868";
const std::string kUtf8 = "\xE6\x98\x8E\xE7\xBB\x86\xE8\xA1\xA8";

TEST(Charset, ConvertsBetweenGbkUtf16AndUtf8) {
  EXPECT_EQ(platform::GbkToUtf16(kGbk), kUtf16);
  EXPECT_EQ(platform::Utf16ToGbk(kUtf16), kGbk);
  EXPECT_EQ(platform::Utf16ToUtf8(kUtf16), kUtf8);
  EXPECT_EQ(platform::Utf8ToUtf16(kUtf8), kUtf16);
  EXPECT_EQ(platform::GbkToUtf8("Wendrix99 " + kGbk), "Wendrix99 " + kUtf8);
  EXPECT_EQ(platform::Utf8ToGbk(kUtf8), kGbk);
}

TEST(Charset, ReplacesWhatCannotBeConvertedWithQuestionMark) {
  // A lone lead byte at the end, and a character GBK cannot hold.
  EXPECT_EQ(platform::GbkToUtf16("a\xC3"), u"a?");
  EXPECT_EQ(platform::Utf16ToGbk(u"x\U0001F600y"), "x??y");
  EXPECT_EQ(platform::GbkToUtf16(""), u"");
}

}  // namespace

namespace {

// The exact conversion refuses what the others replace, naming the first
// character it cannot convert, and leaves its output as it was.
TEST(Charset, TheExactConversionRefusesACharacterGbkHasNot) {
  std::string gbk = "untouched", failed;
  EXPECT_TRUE(platform::Utf8ToGbkExact("Wendrix99 " + kUtf8, gbk, failed));
  EXPECT_EQ(gbk, "Wendrix99 " + kGbk);
  gbk = "untouched";
  const struct {
    std::string utf8;
    std::string failed;
  } cases[] = {
      {"a\xED\x95\x9C" "b", "\xED\x95\x9C"},  // a Hangul syllable
      {"x\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // an emoji
      {"x\xFFy", "\xFF"},                        // a byte that opens no character
      {"x\xE6\x98", "\xE6\x98"},                 // a character cut short
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(platform::Utf8ToGbkExact(c.utf8, gbk, failed));
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(gbk, "untouched");
  }
  EXPECT_TRUE(platform::Utf8ToGbkExact(std::string("a\0b", 3), gbk, failed));
  EXPECT_EQ(gbk, std::string("a\0b", 3));
}

}  // namespace

namespace {

// A conversion starts afresh: the start of a character that ended one text
// does not join the first bytes of the next.
TEST(Charset, EachConversionStartsFromTheInitialState) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(platform::GbkToUtf16("a\xC3"), u"a?");
    EXPECT_EQ(platform::GbkToUtf16("\xF7"), u"?");
    EXPECT_EQ(platform::Utf8ToUtf16("x\xE6\x98"), u"x??");
    EXPECT_EQ(platform::Utf8ToUtf16("\x8Ey"), u"?y");
    std::string gbk, failed;
    EXPECT_FALSE(platform::Utf8ToGbkExact("x\xE6\x98", gbk, failed));
    EXPECT_FALSE(platform::Utf8ToGbkExact("\x8E", gbk, failed));
    EXPECT_EQ(failed, "\x8E");
  }
}

// Threads convert at the same time, each getting its own results.
TEST(Charset, ThreadsConvertAtTheSameTime) {
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&wrong] {
      for (int i = 0; i < 500; ++i) {
        if (platform::GbkToUtf16(kGbk) != kUtf16 || platform::Utf16ToGbk(kUtf16) != kGbk ||
            platform::GbkToUtf8("a\xC3") != "a?")
          ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
