/*
 * Encoding enciphers the text and then wraps it as a serialized string; decoding unwraps first and
 * deciphers second.
 */
#include "persistence/SaveCodec.h"

#include "persistence/Cryptography.h"
#include "persistence/NrbfString.h"

namespace savecodec {

std::string Encode(std::string_view jsonText) {
  return nrbf::WriteString(Cryptography::Encrypt(std::string(jsonText)));
}

std::string Decode(std::string_view fileBytes) {
  return Cryptography::Decrypt(nrbf::ReadString(fileBytes));
}

}  // namespace savecodec
