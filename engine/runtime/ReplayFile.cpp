/*
 * Turns a replay into lines of text and back. Writing appends one line at a time, so the same
 * functions serve Format, which writes a whole replay, and a caller that adds lines as it goes.
 * Reading sends the text through Parser: the version line, then header entries, then numbered
 * frame lines in frame order, then an optional end line that closes the file. The first problem
 * stops the read, and a problem in a line is reported with that line's number. Both directions
 * share the name tables and must agree on the order of fields.
 */
#include "engine/runtime/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/AtomicFile.h"

namespace engine {
namespace {

// Positions are pixels; a window would have to be absurdly large to reach this.
constexpr float kMaxCoordinate = 1e7f;
// In seconds. The dt message in Parser::Body states this bound in words, so the two change
// together.
constexpr float kMaxFrameTime = 1.f;
constexpr int kMaxFinger = 65535;
constexpr int kMaxKey = 511;  // the key codes input keeps
constexpr int kMaxButton = 2;
constexpr int kMaxScreenSide = 65535;
constexpr int kMaxPadAxisId = kMaxGamePads * kPadAxes - 1;  // slot * kPadAxes + axis
// Counted in bytes, after the escapes have been undone.
constexpr std::size_t kMaxSceneName = 256;

struct EventName {
  InputEvent::Kind kind;
  std::string_view name;
};
// These words are the file format: NameOf writes them and Parser::Event looks them up, so renaming
// one makes existing files unreadable. The order of the rows does not matter.
constexpr EventName kEventNames[] = {
    {InputEvent::Kind::TouchDown, "touch-down"},
    {InputEvent::Kind::TouchMove, "touch-move"},
    {InputEvent::Kind::TouchUp, "touch-up"},
    {InputEvent::Kind::TouchCancel, "touch-cancel"},
    {InputEvent::Kind::MouseDown, "mouse-down"},
    {InputEvent::Kind::MouseUp, "mouse-up"},
    {InputEvent::Kind::MouseMove, "mouse-move"},
    {InputEvent::Kind::KeyDown, "key-down"},
    {InputEvent::Kind::KeyUp, "key-up"},
    {InputEvent::Kind::Resize, "resize"},
    {InputEvent::Kind::PadConnect, "pad-connect"},
    {InputEvent::Kind::PadDisconnect, "pad-disconnect"},
    {InputEvent::Kind::PadAxisMove, "pad-axis"},
};

struct AppEventName {
  World::AppEvent event;
  std::string_view name;
};
// Parser::Body tries these words before the input names, so a word must not stand in both tables.
constexpr AppEventName kAppEventNames[] = {
    {World::AppEvent::Pause, "pause"},
    {World::AppEvent::Resume, "resume"},
    {World::AppEvent::Quit, "quit"},
};

// ---------------------------------------------------------------------------------------------
// Writing

void AppendNumber(std::string& out, std::uint64_t value) {
  // The largest 64-bit value has 20 digits, so the buffer cannot run out and ec needs no check.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

void AppendNumber(std::string& out, int value) {
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

// The shortest text that reads back to the same float.
void AppendNumber(std::string& out, float value) {
  // to_chars ignores the locale, so the decimal separator is a point everywhere. 1/60 as a float
  // becomes 0.016666668.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, end);
}

// Writes a space before each value, from left to right, so the values 3 and 10.5f add " 3 10.5".
// The type of each value picks its AppendNumber overload.
template <typename... Values>
void AppendFields(std::string& out, const Values&... values) {
  ((out += ' ', AppendNumber(out, values)), ...);
}

// Any bytes, between quotes: quotes, backslashes and control bytes escaped, the rest as is.
void AppendQuoted(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes. As
    // unsigned they stay above 0x20 and are copied as they are.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      // A line break becomes \x0a, which keeps the entry on one line of the file.
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

std::string_view NameOf(InputEvent::Kind kind) {
  for (const EventName& e : kEventNames)
    if (e.kind == kind) return e.name;
  // Stands for a kind without a row in the table; the reader refuses this word.
  return "?";
}

// ---------------------------------------------------------------------------------------------
// Reading

// The words of a line, split at single spaces.
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}
  bool Next(std::string_view& word) {
    if (done_) return false;
    // Two spaces in a row give an empty word, and a space at the end of the line gives one last
    // empty word. The number readers refuse empty words, so stray spaces are errors.
    const std::size_t space = rest_.find(' ');
    word = rest_.substr(0, space);
    if (space == std::string_view::npos) {
      done_ = true;
      rest_ = {};
    } else {
      rest_.remove_prefix(space + 1);
    }
    return true;
  }
  // What is left after the words taken so far.
  std::string_view Rest() {
    // Taking the rest finishes the line. Spaces inside it are kept, which lets a quoted name or
    // the JSON record contain them. It is empty when the key was the only word.
    done_ = true;
    return rest_;
  }
  // True once the last word has been taken, so callers ask after their calls to Next to refuse
  // extra fields.
  bool AtEnd() const { return done_; }

 private:
  std::string_view rest_;
  bool done_ = false;
};

// The whole word must be a number from 0 to max: "12x" fails because reading stops at the x, and a
// value too large for 64 bits fails through ec. The result may have been written even when this
// returns false.
bool ToUnsigned(std::string_view word, std::uint64_t max, std::uint64_t& out) {
  if (word.empty() || word.front() < '0' || word.front() > '9') return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && out <= max;
}

bool ToInt(std::string_view word, int min, int max, int& out) {
  if (word.empty()) return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && out >= min && out <= max;
}

bool ToFloat(std::string_view word, float limit, float& out) {
  if (word.empty()) return false;
  auto [end, ec] =
      std::from_chars(word.data(), word.data() + word.size(), out, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", hence the check for a finite value. The limit holds
  // on both sides of zero, so a caller that wants no negative values checks that itself.
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out) &&
         std::fabs(out) <= limit;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text between quotes, as AppendQuoted writes it; false for anything else.
bool ToQuoted(std::string_view text, std::string& out) {
  // The length check keeps a single quote character from counting as both the opening and the
  // closing one.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  text = text.substr(1, text.size() - 2);
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    // AppendQuoted escapes these bytes, so a bare one means the text was not written by it, or
    // that the quotes end early.
    if (byte < 0x20 || byte == 0x7f || c == '"') return false;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash at the very end has nothing left to escape.
    if (++i >= text.size()) return false;
    if (text[i] == '"' || text[i] == '\\') {
      out += text[i];
    } else if (text[i] == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      // For \x0a this is 0 * 16 + 10 = 10, the line break again.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      // Moves from the x to the second digit; the loop's own step then passes it.
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

bool IsLeap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// "2024-05-01 12:30:00"
bool ToClock(std::string_view date, std::string_view time, LocalDateTime& out) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
  // The && chain stops at the first bad part, which can leave the result half filled. Seconds go
  // up to 60 to admit a leap second.
  const bool read =
      ToInt(date.substr(0, 4), 1970, 9999, out.year) &&
      ToInt(date.substr(5, 2), 1, 12, out.month) && ToInt(date.substr(8, 2), 1, 31, out.day) &&
      ToInt(time.substr(0, 2), 0, 23, out.hour) && ToInt(time.substr(3, 2), 0, 59, out.minute) &&
      ToInt(time.substr(6, 2), 0, 60, out.second);
  // The read result comes first because DaysIn may only be called with a checked month. 2023-02-29
  // passes the range of 1 to 31 but fails here, as that February has 28 days.
  return read && out.day <= DaysIn(out.year, out.month);
}

// For values from 0 to 99: 5 gives "05", the fixed width ToClock insists on.
void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

// Holds the state of one read. The flags and the line count are not reset and Run moves the replay
// out, so each text needs a new Parser.
class Parser {
 public:
  std::optional<Replay> Run(std::string_view text, std::string& error);

 private:
  // Returns false so that a caller can report a problem and leave in one statement.
  bool Fail(std::string problem) {
    error_ = "line " + std::to_string(line_) + ": " + std::move(problem);
    return false;
  }
  bool Header(std::string_view line);
  bool Body(std::string_view line);
  bool End(Words& words);
  bool Event(std::uint64_t frame, std::string_view kind, Words& words);
  bool Position(Words& words, glm::vec2& at);

  Replay replay_;
  std::string error_;
  std::size_t line_ = 0;
  bool inBody_ = false, sawSeed_ = false, sawScene_ = false, sawScreen_ = false, sawPlayer_ = false,
       sawRecord_ = false;
  // The latest frame named so far. Body uses it to keep frames in order, and End to check the
  // frame count.
  std::uint64_t lastFrame_ = 0;
};

std::optional<Replay> Parser::Run(std::string_view text, std::string& error) {
  if (text.size() > ReplayFile::kMaxBytes) {
    error = "is larger than 64 MiB, the most a replay file may hold";
    return std::nullopt;
  }
  bool ok = true;
  while (ok && !text.empty()) {
    ++line_;
    const std::size_t newline = text.find('\n');
    // A last line without its line break may have lost characters: "12 dt 0.01" could be the start
    // of "12 dt 0.016". It is refused rather than read as a wrong number.
    if (newline == std::string_view::npos) {
      ok = Fail("is cut short (it has no line break at its end)");
      break;
    }
    std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline + 1);
    // Accepts files whose lines end in CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The record may be far longer than other lines and has its own limit; the 7 is the length of
    // "record ", which that limit leaves out.
    const std::size_t limit =
        line.starts_with("record ") ? ReplayFile::kMaxRecordBytes + 7 : ReplayFile::kMaxLineBytes;
    if (line.size() > limit) {
      ok = Fail("is longer than " + std::to_string(limit) + " bytes");
    } else if (line_ == 1) {
      // A wrong first word and a wrong version get different messages. The version is compared as
      // text, so "01" does not pass for 1.
      std::string_view version;
      if (!line.starts_with(std::string(ReplayFile::kMagic) + " "))
        ok = Fail("is not a replay file (it does not begin with 'nockout-replay " +
                  std::to_string(ReplayFile::kVersion) + "')");
      else if ((version = line.substr(ReplayFile::kMagic.size() + 1)) !=
               std::to_string(ReplayFile::kVersion))
        ok = Fail("is a replay of version '" + std::string(version) +
                  "'; this game reads version " + std::to_string(ReplayFile::kVersion));
    } else if (replay_.ended) {
      // This comes before the other kinds of line, so even an empty line after the end line is an
      // error.
      ok = Fail("comes after the end line");
    } else if (line.empty()) {
      // Must be ruled out before the next test, which looks at the first character.
      ok = Fail("is empty");
    } else if (line.front() >= '0' && line.front() <= '9') {
      // From the first frame line on, Header refuses its entries.
      inBody_ = true;
      ok = Body(line);
    } else if (line.starts_with("end ") || line == "end") {
      Words words(line);
      std::string_view word;
      // Drops the word "end", so that End sees the frame count alone.
      words.Next(word);
      ok = End(words);
    } else {
      ok = Header(line);
    }
  }
  if (ok && line_ == 0) ok = Fail("is empty: not a replay file");
  // A missing entry belongs to no line, so the message is set without Fail and its line number.
  // When both are missing, it names the seed.
  if (ok && (!sawSeed_ || !sawScene_)) {
    error_ = std::string("has no '") + (sawSeed_ ? "scene" : "seed") + "' line";
    ok = false;
  }
  if (!ok) {
    error = error_;
    return std::nullopt;
  }
  // Without an end line the run lasts to the last frame named: entries at frames 3 and 120 give
  // 120 frames.
  if (!replay_.ended) replay_.script.setFrames(replay_.script.lastFrameNamed());
  // The move is needed because replay_ is a member, which a return would otherwise copy.
  return std::move(replay_);
}

bool Parser::Header(std::string_view line) {
  Words words(line);
  std::string_view key;
  words.Next(key);
  if (inBody_) return Fail("'" + std::string(key) + "' belongs to the header, before the input");
  ReplayHeader& h = replay_.header;
  // Marks an entry as seen, or fails when it already was. The flags are members because the repeat
  // arrives in a later call.
  auto once = [&](bool& seen) {
    if (seen) return Fail("'" + std::string(key) + "' a second time");
    seen = true;
    return true;
  };
  std::string_view a, b;
  if (key == "seed") {
    if (!once(sawSeed_)) return false;
    if (!words.Next(a) || !words.AtEnd() || !ToUnsigned(a, UINT64_MAX, h.seed))
      return Fail("seed needs a whole number");
    return true;
  }
  if (key == "scene") {
    if (!once(sawScene_)) return false;
    if (!ToQuoted(words.Rest(), h.scene) || h.scene.empty() || h.scene.size() > kMaxSceneName)
      return Fail("scene needs a name in quotes");
    return true;
  }
  if (key == "set") {
    // Settings may repeat and keep the order of their lines; only their number is limited, and it
    // is checked before another is stored.
    if (h.settings.size() >= ReplayFile::kMaxSettings)
      return Fail("more than " + std::to_string(ReplayFile::kMaxSettings) + " settings");
    std::string setting;
    if (!ToQuoted(words.Rest(), setting)) return Fail("set needs its PATH=VALUE in quotes");
    h.settings.push_back(std::move(setting));
    return true;
  }
  if (key == "screen") {
    if (!once(sawScreen_)) return false;
    if (!words.Next(a) || !words.Next(b) || !words.AtEnd() ||
        !ToInt(a, 1, kMaxScreenSide, h.screenWidth) || !ToInt(b, 1, kMaxScreenSide, h.screenHeight))
      return Fail("screen needs a width and a height in pixels");
    return true;
  }
  if (key == "clock") {
    // The optional value itself shows whether a clock was read, so it needs no flag.
    if (h.clock) return Fail("'clock' a second time");
    // ToClock can fail half way, so it fills a local value that reaches the header only when
    // complete.
    LocalDateTime moment;
    if (!words.Next(a) || !words.Next(b) || !words.AtEnd() || !ToClock(a, b, moment))
      return Fail("clock needs a date and a time, such as 2024-05-01 12:30:00");
    h.clock = moment;
    return true;
  }
  if (key == "player") {
    if (!once(sawPlayer_)) return false;
    if (!words.Next(a) || !words.AtEnd() || (a != "bot" && a != "person"))
      return Fail("player is 'bot' or 'person'");
    h.botPlayed = a == "bot";
    return true;
  }
  if (key == "record") {
    if (!once(sawRecord_)) return false;
    const std::string_view json = words.Rest();
    // One line, as the writer keeps it.
    if (json.find('\r') != std::string_view::npos) return Fail("record holds a line break");
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested next.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
      return Fail("record needs the progress record as a JSON object");
    // Keeps the text as it was read rather than the parsed value, so writing it again gives the
    // same bytes.
    h.record = std::string(json);
    return true;
  }
  // Cut to 64 bytes, so a long stray line does not fill the message.
  return Fail("unknown entry '" + std::string(key.substr(0, 64)) + "'");
}

bool Parser::End(Words& words) {
  std::string_view a;
  std::uint64_t frames = 0;
  if (!words.Next(a) || !words.AtEnd() || !ToUnsigned(a, ReplayFile::kMaxFrames, frames))
    return Fail("end needs the number of frames run (at most " +
                std::to_string(ReplayFile::kMaxFrames) + ")");
  // An equal count is fine: input at frame 120 needs at least 120 frames. With no frame lines
  // lastFrame_ is 0, so "end 0" is accepted.
  if (frames < lastFrame_)
    return Fail("end says " + std::to_string(frames) + " frames, but frame " +
                std::to_string(lastFrame_) + " has input");
  replay_.script.setFrames(frames);
  replay_.ended = true;
  return true;
}

bool Parser::Body(std::string_view line) {
  Words words(line);
  std::string_view a, kind;
  std::uint64_t frame = 0;
  words.Next(a);
  if (!ToUnsigned(a, ReplayFile::kMaxFrames, frame) || frame == 0)
    return Fail("a frame number runs from 1 to " + std::to_string(ReplayFile::kMaxFrames));
  // The same frame may come again, since each of its entries has its own line; only a step back is
  // refused.
  if (frame < lastFrame_)
    return Fail("frame " + std::to_string(frame) + " comes after frame " +
                std::to_string(lastFrame_));
  lastFrame_ = frame;
  if (!words.Next(kind)) return Fail("frame " + std::to_string(frame) + " names no entry");
  if (kind == "dt") {
    float dt = 0.f;
    // ToFloat lets -1 to 1 through here, so the sign is checked separately. A length of 0 is
    // allowed.
    if (!words.Next(a) || !words.AtEnd() || !ToFloat(a, kMaxFrameTime, dt) || dt < 0.f)
      return Fail("dt needs the frame's length in seconds, from 0 to 1");
    replay_.script.SetFrameTime(frame, dt);
    return true;
  }
  for (const AppEventName& e : kAppEventNames)
    if (kind == e.name) {
      if (!words.AtEnd()) return Fail(std::string(e.name) + " takes nothing more");
      replay_.script.Add(frame, e.event);
      return true;
    }
  return Event(frame, kind, words);
}

// Takes the next two words as x and y. It may set x and then fail on y; the caller then drops the
// whole event.
bool Parser::Position(Words& words, glm::vec2& at) {
  std::string_view x, y;
  return words.Next(x) && words.Next(y) && ToFloat(x, kMaxCoordinate, at.x) &&
         ToFloat(y, kMaxCoordinate, at.y);
}

bool Parser::Event(std::uint64_t frame, std::string_view kind, Words& words) {
  const EventName* known = nullptr;
  for (const EventName& e : kEventNames)
    if (kind == e.name) known = &e;
  if (!known) return Fail("unknown entry '" + std::string(kind.substr(0, 64)) + "'");
  InputEvent event;
  event.kind = known->kind;
  std::string_view a, b;
  bool ok = false;
  // Each case reads its fields in the order AppendEvent writes them. Words left over are caught
  // once, after the switch, and ok starts as false so that a kind without a case is refused.
  switch (known->kind) {
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
      ok = words.Next(a) && ToInt(a, 0, kMaxFinger, event.id) && Position(words, event.position);
      break;
    case InputEvent::Kind::TouchCancel:
      ok = words.Next(a) && ToInt(a, 0, kMaxFinger, event.id);
      break;
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
      ok = words.Next(a) && ToInt(a, 0, kMaxButton, event.id) && Position(words, event.position);
      break;
    case InputEvent::Kind::MouseMove:
      ok = Position(words, event.position);
      break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      ok = words.Next(a) && ToInt(a, 0, kMaxKey, event.id);
      break;
    case InputEvent::Kind::Resize: {
      int w = 0, h = 0;
      ok = words.Next(a) && words.Next(b) && ToInt(a, 0, kMaxScreenSide, w) &&
           ToInt(b, 0, kMaxScreenSide, h);
      // Builds the event anew through the same factory other code can use, so how a size is stored
      // in an event is not repeated here.
      event = InputEvent::Resize(w, h);
      break;
    }
    case InputEvent::Kind::PadConnect:
    case InputEvent::Kind::PadDisconnect:
      // Slots count from 0, so the highest is one less than the number of pads.
      ok = words.Next(a) && ToInt(a, 0, kMaxGamePads - 1, event.id);
      break;
    case InputEvent::Kind::PadAxisMove:
      // An axis stands between -1 and 1.
      ok = words.Next(a) && words.Next(b) && ToInt(a, 0, kMaxPadAxisId, event.id) &&
           ToFloat(b, 1.f, event.position.x);
      break;
  }
  if (!ok || !words.AtEnd())
    return Fail(std::string(known->name) + " at frame " + std::to_string(frame) +
                " has the wrong fields");
  // Reached only when every field was read, so the script holds no partly read event.
  replay_.script.Add(frame, event);
  return true;
}

}  // namespace

std::optional<Replay> ReplayFile::Parse(std::string_view text, std::string& error) {
  return Parser().Run(text, error);
}

std::optional<Replay> ReplayFile::Read(const std::filesystem::path& path, std::string& error) {
  std::string text;
  // Missing and TooLarge get their message here; for Failed, the error stays as AtomicFile::Read
  // left it.
  switch (AtomicFile::Read(path, text, kMaxBytes, error)) {
    case AtomicFile::ReadStatus::Ok:
      return Parse(text, error);
    case AtomicFile::ReadStatus::Missing:
      error = "not found";
      return std::nullopt;
    case AtomicFile::ReadStatus::TooLarge:
      error = "is larger than 64 MiB, the most a replay file may hold";
      return std::nullopt;
    case AtomicFile::ReadStatus::Failed:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> ReplayFile::FormatHeader(const ReplayHeader& h) {
  // The record is written as it is, without escapes, so a line break in it would split it into two
  // lines. The whole header is refused instead.
  if (h.record.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  std::string out(kMagic);
  out += ' ';
  AppendNumber(out, kVersion);
  out += "\nseed ";
  AppendNumber(out, h.seed);
  out += "\nscene ";
  AppendQuoted(out, h.scene);
  out += '\n';
  for (const std::string& setting : h.settings) {
    out += "set ";
    AppendQuoted(out, setting);
    out += '\n';
  }
  out += "screen";
  AppendFields(out, h.screenWidth, h.screenHeight);
  out += '\n';
  // A calendar the reader would refuse (a clock set before 1970) is left out.
  if (h.clock && h.clock->year >= 1970 && h.clock->year <= 9999) {
    const LocalDateTime& c = *h.clock;
    out += "clock ";
    AppendNumber(out, c.year);
    // The year has four digits after the check above, and each pair adds its separator and two
    // digits: month 5 adds "-05", hour 9 adds " 09". The result has the fixed shape ToClock reads.
    for (const auto& [separator, value] :
         {std::pair{'-', c.month}, std::pair{'-', c.day}, std::pair{' ', c.hour},
          std::pair{':', c.minute}, std::pair{':', c.second}}) {
      out += separator;
      AppendTwoDigits(out, value);
    }
    out += '\n';
  }
  out += h.botPlayed ? "player bot\n" : "player person\n";
  // An empty record has no line at all, as the reader accepts nothing but a JSON object there.
  if (!h.record.empty()) {
    out += "record ";
    out += h.record;
    out += '\n';
  }
  return out;
}

void ReplayFile::AppendFrameTime(std::string& out, std::uint64_t frame, float dt) {
  // Gives a line such as "120 dt 0.016666668".
  AppendNumber(out, frame);
  out += " dt";
  AppendFields(out, dt);
  out += '\n';
}

void ReplayFile::AppendEvent(std::string& out, std::uint64_t frame, const InputEvent& e) {
  AppendNumber(out, frame);
  out += ' ';
  out += NameOf(e.kind);
  // The fields of each kind must match Parser::Event in number and order. A mouse-down of button 0
  // at 10.5, 20 in frame 7 becomes "7 mouse-down 0 10.5 20".
  switch (e.kind) {
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
      AppendFields(out, e.id, e.position.x, e.position.y);
      break;
    case InputEvent::Kind::MouseMove:
      AppendFields(out, e.position.x, e.position.y);
      break;
    case InputEvent::Kind::TouchCancel:
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
    case InputEvent::Kind::PadConnect:
    case InputEvent::Kind::PadDisconnect:
      AppendFields(out, e.id);
      break;
    case InputEvent::Kind::PadAxisMove:
      AppendFields(out, e.id, e.position.x);
      break;
    case InputEvent::Kind::Resize:
      // Input takes the size as whole pixels.
      AppendFields(out, static_cast<int>(e.position.x), static_cast<int>(e.position.y));
      break;
  }
  out += '\n';
}

void ReplayFile::AppendEvent(std::string& out, std::uint64_t frame, World::AppEvent event) {
  AppendNumber(out, frame);
  for (const AppEventName& e : kAppEventNames)
    if (e.event == event) {
      out += ' ';
      out += e.name;
    }
  out += '\n';
}

void ReplayFile::AppendEnd(std::string& out, std::uint64_t frames) {
  out += "end";
  AppendFields(out, frames);
  out += '\n';
}

std::optional<std::string> ReplayFile::Format(const Replay& replay) {
  std::optional<std::string> out = FormatHeader(replay.header);
  if (!out) return std::nullopt;
  // Frame times and events merged in frame order; a frame's time first.
  const auto& times = replay.script.frameTimes();
  const auto& events = replay.script.events();
  // Runs on across the events, so each frame time is written once.
  std::size_t t = 0;
  for (const ScriptedEvent& e : events) {
    // With times at frames 1 and 5 and events at 3 and 5, the lines are time 1, event 3, time 5,
    // event 5. Body needs this rising order, as it refuses a step back.
    for (; t < times.size() && times[t].frame <= e.frame; ++t)
      AppendFrameTime(*out, times[t].frame, times[t].dt);
    if (e.kind == ScriptedEvent::Kind::Input)
      AppendEvent(*out, e.frame, e.input);
    else
      AppendEvent(*out, e.frame, e.app);
  }
  // Changes after the last event, or all of them when there are no events.
  for (; t < times.size(); ++t) AppendFrameTime(*out, times[t].frame, times[t].dt);
  // Without the end line the script's own frame count is not stored, and a later read takes the
  // last frame named in its place.
  if (replay.ended) AppendEnd(*out, replay.script.frames());
  return out;
}

}  // namespace engine
