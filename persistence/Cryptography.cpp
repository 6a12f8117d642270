/*
 * Turns save text into Base64 over AES and back, with a key derived afresh on each call from the
 * static settings. Text can be read back only under the settings that wrote it, so load them
 * before the first Encrypt or Decrypt.
 */
#include "persistence/Cryptography.h"

#include <cstdlib>

#include "persistence/Utf8.h"

namespace {

// The count is part of the key derivation; changing it makes existing saves unreadable.
constexpr int kIterations = 1000;

// The stock settings.
constexpr const char* kStockPassphrase = "雨の音は雨の音はテストの走者ひかりあおい";
constexpr const char* kStockSalt = "#monakilu#xYzWvQ!";
constexpr const char* kStockVector = "%po!k#ri~mo+n=t(";

std::string Setting(const char* variable, const char* stock) {
  const char* value = std::getenv(variable);
  // A variable that is set but empty counts as unset.
  return value && *value ? std::string(value) : std::string(stock);
}

std::string Key() {
  return cipher::Pbkdf2Sha1(Cryptography::passwordHash, utf8::ToAscii(Cryptography::saltKey),
                            kIterations, cipher::kKeySize);
}

std::string Vector() {
  std::string iv = utf8::ToAscii(Cryptography::viKey);
  if (iv.size() != cipher::kBlockSize)
    throw CryptographyError("the save cipher's initialisation vector must be 16 characters");
  return iv;
}

}  // namespace

std::string Cryptography::passwordHash = Setting("NOCKOUT_SAVE_PASSPHRASE", kStockPassphrase);
std::string Cryptography::saltKey = Setting("NOCKOUT_SAVE_SALT", kStockSalt);
std::string Cryptography::viKey = Setting("NOCKOUT_SAVE_IV", kStockVector);

void Cryptography::LoadSettingsFromEnvironment() {
  passwordHash = Setting("NOCKOUT_SAVE_PASSPHRASE", kStockPassphrase);
  saltKey = Setting("NOCKOUT_SAVE_SALT", kStockSalt);
  viKey = Setting("NOCKOUT_SAVE_IV", kStockVector);
}

// Makes the same length check as Vector, but reports the problem as text instead of throwing in
// the middle of a save.
std::optional<std::string> Cryptography::SettingsProblem() {
  const std::size_t length = utf8::ToAscii(viKey).size();
  if (length != cipher::kBlockSize)
    return "NOCKOUT_SAVE_IV must be " + std::to_string(cipher::kBlockSize) +
           " characters (one cipher block), not " + std::to_string(length);
  return std::nullopt;
}

std::string Cryptography::Encrypt(const std::string& input) {
  std::string iv = Vector();
  std::string plain = input;
  // 20 bytes leave a rest of 4, so 12 NULs bring them to 32; 16 bytes or none stay as they are.
  if (std::size_t rest = plain.size() % cipher::kBlockSize; rest != 0)
    plain.append(cipher::kBlockSize - rest, '\0');
  return cipher::Base64Encode(cipher::AesCbcEncrypt(Key(), iv, plain));
}

std::string Cryptography::Decrypt(const std::string& encryptedText) {
  std::string bytes = cipher::Base64Decode(encryptedText);
  if (bytes.size() % cipher::kBlockSize != 0)
    throw CryptographyError("the cipher text is not a whole number of 16-byte blocks");
  std::string text = utf8::Decode(cipher::AesCbcDecrypt(Key(), Vector(), bytes));
  // Removes the NUL padding, along with any NULs that ended the original text. If nothing else is
  // found, npos + 1 wraps to 0 and the whole string is erased.
  text.erase(text.find_last_not_of('\0') + 1);
  return text;
}
