/*
 * Wraps OpenSSL's C functions so that sizes are checked before a call and failures become
 * exceptions. Encryption and decryption share AesCbc and differ only in a flag. It neither adds
 * nor strips padding, so a caller must bring whole blocks and remember the true length itself.
 */
#include "persistence/CipherPrimitives.h"

#include <limits>
#include <memory>

#include <openssl/evp.h>

namespace cipher {
namespace {

// Gives only the pointer; a view need not end in a NUL, so its length must always be passed
// separately.
const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// OpenSSL takes lengths as int. Half the maximum leaves room for output that grows: 1073741823
// bytes become 1431655764 Base64 characters, which still fit.
int CheckedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
    throw CryptographyError("input too large for the cipher");
  return static_cast<int>(size);
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string AesCbc(std::string_view key, std::string_view iv, std::string_view input,
                   bool encrypt) {
  // OpenSSL receives the key and the vector as bare pointers and would read past the end of a
  // shorter one.
  if (key.size() != kKeySize) throw CryptographyError("the cipher key must be 32 bytes");
  if (iv.size() != kBlockSize)
    throw CryptographyError("the initialisation vector must be 16 bytes");
  if (input.size() % kBlockSize != 0)
    throw CryptographyError("the cipher text is not a whole number of 16-byte blocks");
  const int length = CheckedLength(input.size());
  // Owned by a smart pointer, so each throw below still frees the context.
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw CryptographyError("cannot make a cipher context");
  // Padding is on by default in OpenSSL; switched off, the output is exactly as long as the input.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv),
                        encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
    throw CryptographyError("cannot set up the cipher");
  // One spare block, because the update call may in general write more than it was given; the
  // resize below trims it.
  std::string out(input.size() + kBlockSize, '\0');
  auto* dest = reinterpret_cast<unsigned char*>(out.data());
  int written = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), dest, &written, Bytes(input), length) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dest + written, &tail) != 1)
    throw CryptographyError("the cipher failed");
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return out;
}

}  // namespace

std::string Pbkdf2Sha1(std::string_view password, std::string_view salt, int iterations,
                       std::size_t length) {
  // The upper bound also keeps the cast of `length` to int exact.
  if (iterations < 1 || length == 0 || length > 1024)
    throw CryptographyError("bad key derivation parameters");
  std::string key(length, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), CheckedLength(password.size()), Bytes(salt),
                        CheckedLength(salt.size()), iterations, EVP_sha1(),
                        static_cast<int>(length),
                        reinterpret_cast<unsigned char*>(key.data())) != 1)
    throw CryptographyError("the key derivation failed");
  return key;
}

std::string AesCbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain) {
  return AesCbc(key, iv, plain, true);
}

std::string AesCbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher) {
  return AesCbc(key, iv, cipher, false);
}

std::string Base64Encode(std::string_view bytes) {
  const int length = CheckedLength(bytes.size());
  // Each started group of three bytes gives four characters, and EVP_EncodeBlock adds a NUL. Five
  // bytes need 8 + 1 = 9; it returns 8, and the resize drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), length);
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::string Base64Decode(std::string_view text) {
  // OpenSSL's decoder trims whitespace and says nothing of padding, so the form is checked
  // here first and the padding bytes it yields are cut off after.
  if (text.size() % 4 != 0)
    throw CryptographyError("not valid Base64: length is not a multiple of 4");
  // "TWE=" counts 1 and "TQ==" counts 2.
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=')
    padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  // Stops short of the counted padding, so an '=' anywhere earlier is rejected: in "A===" two are
  // counted and the one at index 1 fails.
  for (std::size_t i = 0; i + padding < text.size(); ++i)
    if (!IsBase64Char(text[i])) throw CryptographyError("not valid Base64: unexpected character");
  if (text.empty()) return {};
  const int length = CheckedLength(text.size());
  // The decoder turns padding into zero bytes: "TQ==" yields three bytes, and cutting two leaves
  // the single byte "M".
  std::string out(text.size() / 4 * 3, '\0');
  int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text), length);
  if (written < 0 || static_cast<std::size_t>(written) != out.size())
    throw CryptographyError("not valid Base64");
  out.resize(out.size() - padding);
  return out;
}

}  // namespace cipher
