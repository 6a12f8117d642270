#pragma once
// The bytes of a save file, from the outside in: a serialized string whose text is the
// Base64 cipher text of the record's JSON.

#include <string>
#include <string_view>

namespace savecodec {

// The file bytes holding `jsonText`. Throws CryptographyError or NrbfError.
std::string Encode(std::string_view jsonText);

// The JSON text inside a save file. Throws NrbfError when the bytes are not a serialized
// string and CryptographyError when its text is not whole Base64 cipher blocks; under another
// key the text comes back as garbage that no JSON reader takes.
std::string Decode(std::string_view fileBytes);

}  // namespace savecodec
