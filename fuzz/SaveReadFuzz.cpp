// Fuzzes the whole read path of save files: the serialized-string stream, Base64, the cipher
// and the record's JSON. The first byte picks where the rest of the input enters:
//   0  as the file's bytes
//   1  as the text inside the stream (so Base64 and the cipher see arbitrary text)
//   2  as the plain JSON text (enciphered here, so the JSON reader sees arbitrary text)
// Expected refusals are fine; any other exception, a crash, a sanitizer report or a broken
// round trip is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/RecordFields.h"
#include "persistence/Cryptography.h"
#include "persistence/GameData.h"
#include "persistence/NrbfString.h"
#include "persistence/SaveCodec.h"
#include "persistence/Utf8.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % 3;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::string file;
  if (mode == 0) {
    file = std::string(rest);
  } else if (mode == 1) {
    file = nrbf::WriteString(rest);
    Check(nrbf::ReadString(file) == rest);
  } else {
    file = savecodec::Encode(rest);
  }

  std::string text;
  try {
    text = savecodec::Decode(file);
  } catch (const NrbfError&) {
    Check(mode == 0);
    return 0;
  } catch (const CryptographyError&) {
    Check(mode != 2);
    return 0;
  }
  if (mode == 2) {
    // What went in comes out, unless it was not UTF-8 or ended in NULs.
    std::string expected = utf8::Decode(rest);
    expected.erase(expected.find_last_not_of('\0') + 1);
    Check(text == expected);
  }

  GameData record;
  try {
    RecordFromJson(nlohmann::json::parse(text), record);
  } catch (const nlohmann::json::exception&) {
    return 0;
  } catch (const RecordError&) {
    return 0;
  }
  // A record that was read writes a file that reads back to the same record.
  const std::string json = RecordToJsonText(record);
  GameData again;
  RecordFromJson(nlohmann::json::parse(savecodec::Decode(savecodec::Encode(json))), again);
  Check(RecordToJsonText(again) == json);
  return 0;
}
