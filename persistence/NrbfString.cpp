/*
 * Writes and reads a byte stream that frames a single string: a header with four 32-bit integers,
 * a string record with its id and length, and an end byte. Writing appends these parts in order.
 * Reading walks them in the same order through a bounds-checked cursor and throws at the first
 * mismatch.
 */
#include "persistence/NrbfString.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace nrbf {
namespace {

// Record kinds ([MS-NRBF] 2.1.2.1).
constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

void PutInt32(std::string& out, std::int32_t value) {
  auto u = static_cast<std::uint32_t>(value);
  // Emits the lowest byte first whatever the machine's own byte order, so 1 becomes 01 00 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFFu));
}

// 7 bits per byte, low bits first, high bit set while more bytes follow.
void PutLength(std::string& out, std::uint32_t length) {
  // For example, 300 leaves 0xAC (its low seven bits, 0x2C, with the high bit set) and then 0x02.
  while (length >= 0x80u) {
    out.push_back(static_cast<char>((length & 0x7Fu) | 0x80u));
    length >>= 7;
  }
  out.push_back(static_cast<char>(length));
}

// A cursor over bytes it does not own, which must outlive it. The position never passes the end,
// because each read checks what is left before it moves.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t Byte() {
    Need(1);
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }

  std::int32_t Int32() {
    Need(4);
    std::uint32_t u = 0;
    // Each char goes through uint8_t first; a negative char widened directly would set all the
    // higher bits.
    for (int i = 0; i < 4; ++i)
      u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << (8 * i);
    return static_cast<std::int32_t>(u);
  }

  // At most five bytes, and a value that fits a non-negative 32-bit length.
  std::uint32_t Length() {
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
      std::uint8_t b = Byte();
      // The fifth byte supplies bits 28 to 30, so 0x07 is its largest value and gives at most 2^31
      // - 1. The test also rejects a continuation bit there.
      if (i == 4 && b > 0x07u) throw NrbfError("the string's length prefix is out of range");
      value |= static_cast<std::uint32_t>(b & 0x7Fu) << (7 * i);
      if ((b & 0x80u) == 0) return value;
    }
    throw NrbfError("the string's length prefix is out of range");
  }

  std::string_view Take(std::uint32_t count) {
    // Comparing with the bytes left, rather than adding the count to the position, cannot
    // overflow.
    if (count > bytes_.size() - at_) throw NrbfError("the string runs past the end of the stream");
    std::string_view out = bytes_.substr(at_, count);
    at_ += count;
    return out;
  }

  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  void Need(std::size_t count) const {
    if (count > bytes_.size() - at_) throw NrbfError("the stream ends early");
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::string WriteString(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    throw NrbfError("the text is too long for a serialized string");
  std::string out;
  // The framing takes at most 28 bytes: two kind bytes, five integers, up to five length bytes and
  // the end byte.
  out.reserve(text.size() + 32);
  out.push_back(static_cast<char>(kSerializedStreamHeader));
  PutInt32(out, kRootId);
  PutInt32(out, kHeaderId);
  PutInt32(out, kMajorVersion);
  PutInt32(out, kMinorVersion);
  out.push_back(static_cast<char>(kBinaryObjectString));
  PutInt32(out, kRootId);
  PutLength(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
  out.push_back(static_cast<char>(kMessageEnd));
  return out;
}

std::string ReadString(std::string_view stream) {
  Reader in(stream);
  if (in.Byte() != kSerializedStreamHeader) throw NrbfError("not a serialization stream");
  const std::int32_t rootId = in.Int32();
  in.Int32();  // the header id: informative only
  const std::int32_t major = in.Int32();
  const std::int32_t minor = in.Int32();
  if (major != kMajorVersion || minor != kMinorVersion)
    throw NrbfError("unsupported serialization stream version");
  if (in.Byte() != kBinaryObjectString) throw NrbfError("the root object is not a string");
  // The string's id must match the root id the header announced, which ties this record to the
  // root. Zero is refused even when both agree.
  if (in.Int32() != rootId || rootId == 0) throw NrbfError("the root object is not a string");
  const std::uint32_t length = in.Length();
  std::string text(in.Take(length));
  if (in.Byte() != kMessageEnd) throw NrbfError("the stream holds more than one string");
  if (!in.AtEnd()) throw NrbfError("bytes follow the end of the stream");
  return text;
}

}  // namespace nrbf
