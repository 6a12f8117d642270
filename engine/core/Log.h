#pragma once
// The engine's log: three levels, written to stderr and to any capture that tests install.
// Safe to call from any thread (the save-file workers log too).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // When false, lines go only to captures (headless runs keep stdout for their summary and
  // may silence stderr with --quiet).
  static void SetEchoToStderr(bool echo);
};

// Records every line written while it lives; nested captures each see every line.
class LogCapture {
 public:
  // `echo` keeps writing the lines to stderr as well.
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  std::vector<std::string> texts(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  friend class Log;
  void Append(LogLevel level, std::string_view text);
  bool echo_;
  mutable std::vector<LogLine> lines_;
};

}  // namespace engine
