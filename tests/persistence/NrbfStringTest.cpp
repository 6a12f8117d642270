// The serialized-string stream of save files.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "persistence/NrbfString.h"

namespace {

// Takes ints so that values above 0x7F can be listed without a cast each, which a braced list of
// char would demand.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The 17 bytes put in front of the hand-built records below. Index 9 is the byte that the version
// test changes.
const std::string kHeader =
    Bytes({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0});

TEST(NrbfString, WritesTheKnownBytes) {
  EXPECT_EQ(
      nrbf::WriteString("abc"),
      Bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
             0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x03, 0x61, 0x62, 0x63, 0x0B}));
  // 200 doesn't fit in seven bits, so the length takes two bytes: the low seven bits, 0x48, with
  // the high bit set to say more follows give 0xC8, and the remaining 1 comes next. They start at
  // offset 22, after the 17-byte header and five bytes of record start.
  const std::string long200 = nrbf::WriteString(std::string(200, 'x'));
  EXPECT_EQ(long200.substr(22, 2), Bytes({0xC8, 0x01}));
  EXPECT_EQ(long200.size(), 22u + 2 + 200 + 1);
}

TEST(NrbfString, RoundTripsAcrossLengthPrefixSizes) {
  // The prefix grows by a byte at 128, 16384 and 2097152, so the first two edges are tried from
  // both sides.
  for (size_t length : {0u, 1u, 127u, 128u, 16383u, 16384u, 2097152u}) {
    std::string text(length, 'q');
    // A zero byte in the middle shows that the length comes from the prefix, not from a
    // terminator.
    if (length > 0) text[length / 2] = '\0';
    EXPECT_EQ(nrbf::ReadString(nrbf::WriteString(text)), text) << length;
  }
  EXPECT_EQ(nrbf::ReadString(nrbf::WriteString("雨の音")), "雨の音");
}

// Cuts the 27-byte stream at each possible point, including down to nothing.
TEST(NrbfString, EveryTruncationIsRefused) {
  const std::string stream = nrbf::WriteString("abc");
  for (size_t n = 0; n < stream.size(); ++n)
    EXPECT_THROW(nrbf::ReadString(stream.substr(0, n)), NrbfError) << n;
}

TEST(NrbfString, MalformedStreamsAreRefused) {
  struct Case {
    const char* what;
    std::string stream;
  };
  const std::string abc = Bytes({0x06, 0x01, 0, 0, 0, 0x03, 'a', 'b', 'c', 0x0B});
  std::string version2 = kHeader + abc;
  version2[9] = 2;
  // Each case breaks one rule. The huge lengths must be refused although few bytes follow, and the
  // six-byte length spells just 1, so its form alone is what makes it invalid.
  const Case cases[] = {
      {"empty", ""},
      {"not a stream", "{\"money\":1}"},
      {"version 2", version2},
      {"root is a class record", kHeader + Bytes({0x0C, 0x02, 0, 0, 0, 0x01, 'a', 0x0B})},
      {"root is an array",
       kHeader + Bytes({0x0F, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 0x08, 0, 0, 0, 0, 0x0B})},
      {"string is not the root", kHeader + Bytes({0x06, 0x02, 0, 0, 0, 0x01, 'a', 0x0B})},
      {"length past the end", kHeader + Bytes({0x06, 0x01, 0, 0, 0, 0x10, 'a', 'b', 0x0B})},
      {"huge length, few bytes",
       kHeader + Bytes({0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 0x0B})},
      {"length past 2^31",
       kHeader + Bytes({0x06, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a', 0x0B})},
      {"six-byte length",
       kHeader + Bytes({0x06, 0x01, 0, 0, 0, 0x81, 0x80, 0x80, 0x80, 0x80, 0x00, 'a', 0x0B})},
      {"no message end", kHeader + Bytes({0x06, 0x01, 0, 0, 0, 0x01, 'a', 0x06})},
      {"bytes after the end", kHeader + abc + "x"},
  };
  for (const Case& c : cases) EXPECT_THROW(nrbf::ReadString(c.stream), NrbfError) << c.what;
}

}  // namespace
