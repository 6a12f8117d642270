#pragma once
// The save cipher: the JSON text of a record in, the Base64 of its AES-256-CBC cipher text
// out, and back. The key comes from the pass phrase and salt by PBKDF2 (HMAC-SHA1, 1000
// rounds), derived afresh on every call; the last block is filled with zero bytes, which
// Decrypt strips again as trailing NULs.
//
// The three settings are read from the environment when the program starts
// (NOCKOUT_SAVE_PASSPHRASE, NOCKOUT_SAVE_SALT, NOCKOUT_SAVE_IV); unset, they keep the stock
// values, which every existing save file was written under. They are secrets: nothing may log
// or print them.

#include <optional>
#include <string>

#include "persistence/CipherPrimitives.h"

class Cryptography {
 public:
  // The pass phrase itself (UTF-8), the salt text and the initialisation-vector text (both
  // taken as ASCII; the vector must be 16 characters).
  static std::string passwordHash;
  static std::string saltKey;
  static std::string viKey;

  Cryptography() = default;

  // Throws CryptographyError when the settings are unusable.
  static std::string Encrypt(const std::string& input);
  // Throws CryptographyError on text that is not Base64 or not whole cipher blocks; text
  // enciphered under other settings comes back as garbage.
  static std::string Decrypt(const std::string& encryptedText);

  // The settings as the environment gives them, else the stock values.
  static void LoadSettingsFromEnvironment();

  // What makes the settings unusable, naming the environment variable that set it (never its
  // value); nullopt when every file can be written and read under them.
  static std::optional<std::string> SettingsProblem();
};
