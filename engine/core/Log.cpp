/*
 * Passes each log line to every installed capture and then, unless something mutes it, to stderr.
 * One mutex guards the list of captures, their lines and the echo switch, so captures can come, go
 * and be read while other threads write. Captures keep the text with its colour tags; only the
 * stderr copy is rendered.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/LogMarkup.h"

namespace engine {
namespace {

// Built on first use, so logging works even from constructors that run before main.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

bool g_echo = true;

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(LogMutex());
  bool echo = g_echo;
  for (LogCapture* capture : Captures()) {
    capture->Append(level, text);
    // One capture with echo off silences stderr for this line, whatever the other captures ask
    // for.
    if (!capture->echo_) echo = false;
  }
  if (echo) {
    // Colour tags are for people: a terminal shows them, a file or pipe gets the bare text.
    static const bool colour = StderrWantsColour();
    std::string rendered;
    if (text.find("<color=") != std::string_view::npos) {
      rendered = RenderLogMarkup(text, colour);
      // The view now points into rendered, which is declared outside this block so that it
      // outlives the print.
      text = rendered;
    }
    // A string_view need not end in a null character, so both strings are printed with explicit
    // lengths.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
  }
}

void Log::SetEchoToStderr(bool echo) {
  std::lock_guard lock(LogMutex());
  g_echo = echo;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  auto& captures = Captures();
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Takes no lock because Write already holds the mutex, which is not recursive: locking again here
// would deadlock.
void LogCapture::Append(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
}

// Returns a copy, which the caller can read after the lock is gone while other threads go on
// appending.
std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(LogMutex());
  return lines_;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::lock_guard lock(LogMutex());
  std::vector<std::string> out;
  for (const auto& line : lines_)
    if (line.level == level) out.push_back(line.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(LogMutex());
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
    return line.text.find(fragment) != std::string::npos;
  });
}

size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(LogMutex());
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                           [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  lines_.clear();
}

}  // namespace engine
