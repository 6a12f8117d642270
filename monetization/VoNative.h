#pragma once
// The player's share action: the Android share sheet with a text to send.

#include <string>

class VoNative {
 public:
  // Opens the share sheet and returns at once. Where Android is not there (a desktop build)
  // it logs "Dummy share called." with the reason, and the game goes on.
  static void Share(const std::string& shareText, const std::string& shareSubject);
};
