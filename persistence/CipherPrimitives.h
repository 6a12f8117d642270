#pragma once
// The primitives under the save cipher, on OpenSSL libcrypto: PBKDF2 with HMAC-SHA1, AES-256
// in CBC mode without padding, and standard padded Base64 without line breaks. Each throws
// CryptographyError on bad input; none of them logs.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

class CryptographyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace cipher {

constexpr std::size_t kBlockSize = 16;
constexpr std::size_t kKeySize = 32;

// RFC 2898 key derivation with HMAC-SHA1; `length` bytes of output.
std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations,
                       std::size_t length);

// AES-256-CBC over whole blocks only; `key` is 32 bytes, `iv` 16.
std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain);
std::string AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher);

// RFC 4648 Base64, padded. Decoding is strict: only the alphabet, a length that is a multiple
// of four and at most two '=' at the very end.
std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);

}  // namespace cipher
