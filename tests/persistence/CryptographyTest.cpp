// The save cipher and the primitives under it.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "persistence/CipherPrimitives.h"
#include "persistence/Cryptography.h"

namespace {

// The loop variable is unsigned on purpose: a plain char of 0xC8 may be negative, and shifting it
// would index in front of the digit table. As unsigned it gives 12 and 8, so "c8".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::string Unhex(const std::string& hex) {
  std::string out;
  // Comparing i + 1 with the size, rather than i with size - 1, avoids wrapping around on an empty
  // string. A last odd digit is dropped, and stoi throws where a pair doesn't start with a hex
  // digit.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

TEST(CipherPrimitives, Pbkdf2MatchesRfc6070) {
  struct Case {
    std::string password, salt;
    int iterations;
    size_t length;
    const char* key;
  };
  // SHA-1 yields 20 bytes per block, so the 25-byte key needs a second block and the 16-byte key
  // cuts the first one short. The last case passes explicit lengths because its strings contain a
  // zero byte, at which a plain literal would end.
  for (const Case& c :
       {Case{"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        Case{"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        Case{"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        Case{"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
             "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        Case{std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
             "56fa6aa75548099dcc37d7f03425e0c3"}})
    EXPECT_EQ(Hex(cipher::Pbkdf2Sha1(c.password, c.salt, c.iterations, c.length)), c.key)
        << c.password << " / " << c.iterations;
}

// Four whole blocks go in and four come out, so these primitives add no padding of their own;
// filling up the last block is left to the caller.
TEST(CipherPrimitives, AesCbcMatchesSp800_38a) {
  // NIST SP 800-38A, F.2.5 and F.2.6 (CBC-AES256).
  const std::string key = Unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string iv = Unhex("000102030405060708090a0b0c0d0e0f");
  const std::string plain = Unhex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const std::string cipherText =
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
  EXPECT_EQ(Hex(cipher::AesCbcEncrypt(key, iv, plain)), cipherText);
  EXPECT_EQ(cipher::AesCbcDecrypt(key, iv, Unhex(cipherText)), plain);
  // 15 bytes are one short of an AES block, which must raise an error instead of being rounded or
  // padded.
  EXPECT_THROW(cipher::AesCbcDecrypt(key, iv, plain.substr(0, 15)), CryptographyError);
}

TEST(CipherPrimitives, Base64MatchesRfc4648AndIsStrict) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(cipher::Base64Encode(plain), encoded);
    EXPECT_EQ(cipher::Base64Decode(encoded), plain);
  }
  // 100 bytes encode to 136 characters, well past the 76 at which MIME-style encoders break the
  // line.
  EXPECT_EQ(cipher::Base64Encode(std::string(100, '\xff')).find('\n'), std::string::npos);
  // Covers missing and surplus padding, padding in the middle or in front, white space, and the
  // minus sign of the URL alphabet. A lenient decoder would accept several of these.
  for (const char* bad :
       {"Zg=", "Zg===", "Z===", "Zm9v\n", " Zm9v", "Zm=v", "Zm9-", "@@@@", "=Zm9"})
    EXPECT_THROW(cipher::Base64Decode(bad), CryptographyError) << bad;
}

TEST(Cryptography, StockSettingsGiveTheKnownCipherText) {
  // Worked out independently (Python's hashlib and the openssl command) from the stock
  // settings: the derived key, and "abc" padded with zero bytes to one block.
  EXPECT_EQ(Hex(cipher::Pbkdf2Sha1(Cryptography::passwordHash, Cryptography::saltKey, 1000, 32)),
            "9e03dbfa48683e14884024b206edbd9d84f82202e6f2c013e2af6893da793478");
  EXPECT_EQ(Cryptography::passwordHash.size(), 60u);
  EXPECT_EQ(Cryptography::Encrypt("abc"), "QwfxGi+c/BMv1OQLjMORYA==");
  // The text has 13 bytes, so this also shows that the three zero bytes filling its block are
  // removed again.
  EXPECT_EQ(Cryptography::Decrypt("Y4CV7tBENIALcsH/o/SOfg=="), "{\"money\":120}");
}

// Lengths sit on both sides of a block edge. 15 and 16 bytes both take one block, 24 characters in
// Base64, because a full block gets no extra padding; 17 bytes take two, 44 characters. The mixed
// text has 16 characters but 30 UTF-8 bytes, so it needs two blocks too. Empty text stays empty.
// Zero padding can't be told from zero bytes at the end of a text, so no case ends in one.
TEST(Cryptography, RoundTripsWithZeroPaddingToWholeBlocks) {
  struct Case {
    std::string text;
    size_t base64Length;
  };
  for (const Case& c : {Case{std::string(15, 'a'), 24}, Case{std::string(16, 'b'), 24},
                        Case{std::string(17, 'c'), 44}, Case{std::string(32, 'd'), 44},
                        Case{"雨の音 — naïve €5 🏹", 44}, Case{"", 0}}) {
    const std::string enciphered = Cryptography::Encrypt(c.text);
    EXPECT_EQ(enciphered.size(), c.base64Length) << c.text;
    EXPECT_EQ(Cryptography::Decrypt(enciphered), c.text);
  }
}

TEST(Cryptography, BadInputFailsAndOtherSettingsGiveGarbage) {
  EXPECT_THROW(Cryptography::Decrypt("not Base64!"), CryptographyError);
  // Valid Base64 this time, but its 15 decoded bytes are not a whole block, so the failure comes
  // from the cipher step.
  EXPECT_THROW(Cryptography::Decrypt(cipher::Base64Encode(std::string(15, 'x'))),
               CryptographyError);
  const std::string text = "{\"money\":120,\"arrowLevel\":3}";
  const std::string enciphered = Cryptography::Encrypt(text);
  Cryptography::passwordHash = "another pass phrase";
  // Decryption under another key must return without throwing here: nothing in the cipher text
  // tells a wrong key apart, so callers have to judge the result themselves.
  EXPECT_NE(Cryptography::Decrypt(enciphered), text);
}

TEST(Cryptography, SettingsComeFromTheEnvironmentAndStayUnspoken) {
  // Kept for the last check, which proves that the stock settings are back.
  const std::string stock = Cryptography::Encrypt("same text");
  setenv("NOCKOUT_SAVE_PASSPHRASE", "deployment phrase", 1);
  setenv("NOCKOUT_SAVE_SALT", "deployment-salt!!", 1);
  setenv("NOCKOUT_SAVE_IV", "0123456789abcdef", 1);
  // Changed variables take effect through this call, not by being set.
  Cryptography::LoadSettingsFromEnvironment();
  const std::string deployed = Cryptography::Encrypt("same text");
  EXPECT_NE(deployed, stock);
  EXPECT_EQ(Cryptography::Decrypt(deployed), "same text");

  setenv("NOCKOUT_SAVE_IV", "short-secret-iv", 1);
  // Loading accepts the short vector without complaint, as it runs outside the try block; the
  // error is due at the first use.
  Cryptography::LoadSettingsFromEnvironment();
  try {
    Cryptography::Encrypt("x");
    ADD_FAILURE() << "a 15-character vector was taken";
  } catch (const CryptographyError& e) {
    // The message may describe the problem but must not quote the configured value, since it can
    // end up in logs.
    EXPECT_EQ(std::string(e.what()).find("short-secret-iv"), std::string::npos);
  }

  // The environment belongs to the whole process, so the variables are removed and the settings
  // loaded again; otherwise later tests would encrypt with the deployment values.
  unsetenv("NOCKOUT_SAVE_PASSPHRASE");
  unsetenv("NOCKOUT_SAVE_SALT");
  unsetenv("NOCKOUT_SAVE_IV");
  Cryptography::LoadSettingsFromEnvironment();
  EXPECT_EQ(Cryptography::Encrypt("same text"), stock);
}

}  // namespace
