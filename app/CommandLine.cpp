/*
 * Turns the argument list into a CommandLine, or into one line saying why it cannot.
 * ParseCommandLine hands a list led by "save" to ParseSaveCommand and otherwise walks the options
 * itself; both start from CommandLine's defaults and overwrite fields as options appear. The first
 * argument refused ends the parse, and no half-filled CommandLine comes out. Rules that span
 * several arguments wait until the walk is over, so they hold whatever the order.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

namespace app {
namespace {

// True only when the whole text is a decimal number that fits 64 bits. For an unsigned type
// from_chars takes no sign or leading space, so "-1" and " 5" fail. "60x" fails too but leaves 60
// in `out`, so callers must not use `out` after false.
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

ParseResult ParseSaveCommand(const std::vector<std::string>& args) {
  CommandLine cl;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  if (args.size() < 2) return fail("save needs 'show' or 'import'");
  const std::string& verb = args[1];
  if (verb == "show") {
    cl.action = CommandLine::Action::SaveShow;
  } else if (verb == "import") {
    cl.action = CommandLine::Action::SaveImport;
  } else {
    return fail("save needs 'show' or 'import', not '" + verb + "'");
  }
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--file" || arg.rfind("--file=", 0) == 0) {
      // Seven is the length of "--file=", so "--file=a.sav" gives "a.sav". A bare --file at the
      // end gives an empty value and fails just as "--file=" does.
      std::string value = arg == "--file" ? (i + 1 < args.size() ? args[++i] : "") : arg.substr(7);
      if (value.empty()) return fail("--file needs a path");
      cl.saveFile = value;
    } else if (arg == "--force" && cl.action == CommandLine::Action::SaveImport) {
      cl.force = true;
    } else if (cl.action == CommandLine::Action::SaveImport && cl.importFile.empty() &&
               arg.rfind("--", 0) != 0 && !arg.empty()) {
      // Only the first plain argument is the record to import; a second one falls through to the
      // unknown-option error, as does --force given to show.
      cl.importFile = arg;
    } else {
      return fail("unknown save option '" + arg + "'");
    }
  }
  // Checked after the loop, since --file and --force may stand before the file name.
  if (cl.action == CommandLine::Action::SaveImport && cl.importFile.empty())
    return fail("save import needs a JSON file");
  return ParseResult{cl, {}};
}

}  // namespace

// The defaults in this text are typed by hand: Menu and 600 repeat CommandLine's initial values,
// so a change to either must be made in both places.
std::string Usage() {
  return "Usage: nockout [options]\n"
         "       nockout save show [--file PATH]\n"
         "       nockout save import FILE.json [--file PATH] [--force]\n"
         "\n"
         "Options:\n"
         "  --headless         run without a window\n"
         "  --scene NAME       the scene to start in (default: Menu)\n"
         "  --frames N         headless: how many frames of 1/60 s to run (default: 600)\n"
         "  --seed S           seed of the game's randomness (headless default: 1)\n"
         "  --screenshot FILE  save the last frame as a PNG picture\n"
         "  --record FILE      write the run's seed, settings and input to FILE\n"
         "  --replay FILE      play the run FILE holds again (its seed, scene, settings and\n"
         "                     input), headless or in a window\n"
         "  --fullscreen       open the window full screen\n"
         "  --windowed         open a window (the default)\n"
         "  --quiet            write no log lines to stderr\n"
         "  --set PATH=VALUE   override one configuration value for this run, for example\n"
         "                     --set game.modeDuration=2 (may be given more than once)\n"
         "  --help             show this help and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "Save tool:\n"
         "  save show          print the JSON of the save file (default: the progress record)\n"
         "  save import FILE   write the save file from a JSON record\n"
         "  --file PATH        the save file to read or write\n"
         "  --force            import over a file that is not a readable save\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  // Only a leading "save" selects the save tool; in "--quiet save show" the word is refused as an
  // unknown option.
  if (!args.empty() && args[0] == "save") return ParseSaveCommand(args);
  CommandLine cl;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  std::vector<std::string> given;  // the options named, without their values
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasInlineValue = false;
    if (arg.rfind("--", 0) == 0) {
      // Split at the first '=' alone, so "--set=game.modeDuration=2" gives "--set" and
      // "game.modeDuration=2", with the second '=' kept in the value.
      if (auto eq = arg.find('='); eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        hasInlineValue = true;
      }
    }
    auto takeValue = [&](std::string& out) -> bool {
      if (hasInlineValue) {
        out = value;
        return true;
      }
      // A flag in its place means the value was left out ("--scene --headless").
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
      // Steps the loop's own index, so the value is not read again as an option.
      out = args[++i];
      return true;
    };
    const bool isSwitch = arg == "--help" || arg == "--version" || arg == "--headless" ||
                          arg == "--fullscreen" || arg == "--windowed" || arg == "--quiet";
    // Without this, "--headless=false" would turn headless on, as the switch branches never look
    // at the value.
    if (isSwitch && hasInlineValue) return fail(arg + " takes no value ('" + args[i] + "')");

    if (arg == "--help" || arg == "-h") {
      cl.action = CommandLine::Action::Help;
    } else if (arg == "--version") {
      cl.action = CommandLine::Action::Version;
    } else if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--fullscreen") {
      cl.fullscreen = true;
    } else if (arg == "--windowed") {
      cl.fullscreen = false;
    } else if (arg == "--quiet") {
      cl.quiet = true;
    } else if (arg == "--scene") {
      if (!takeValue(cl.scene) || cl.scene.empty()) return fail("--scene needs a scene name");
      cl.sceneGiven = true;
    } else if (arg == "--frames") {
      std::string text;
      if (!takeValue(text) || !ParseUnsigned(text, cl.frames))
        return fail("--frames needs a whole number of frames, not '" + text + "'");
    } else if (arg == "--seed") {
      std::string text;
      std::uint64_t seed = 0;
      if (!takeValue(text) || !ParseUnsigned(text, seed))
        return fail("--seed needs a whole number, not '" + text + "'");
      // Set only after a good parse; left empty, it tells Run to choose the seed.
      cl.seed = seed;
    } else if (arg == "--screenshot") {
      if (!takeValue(cl.screenshot) || cl.screenshot.empty())
        return fail("--screenshot needs a file name, such as frame.png");
    } else if (arg == "--record" || arg == "--replay") {
      std::string& file = arg == "--record" ? cl.record : cl.replay;
      if (!takeValue(file) || file.empty()) return fail(arg + " needs a file name");
    } else if (arg == "--set") {
      std::string text;
      // The order of the tests matters: front() is reached only once an '=' was found, so the text
      // cannot be empty there.
      if (!takeValue(text) || text.find('=') == std::string::npos || text.front() == '=')
        return fail("--set needs PATH=VALUE, for example game.modeDuration=2, not '" + text + "'");
      cl.settings.push_back(text);
    } else {
      return fail("unknown option '" + args[i] + "'");
    }
    // The name goes in without its inline value, so "--seed=5" is found below as "--seed".
    // Comparing fields with their defaults instead would miss "--scene Menu".
    given.push_back(arg);
  }
  // A replay is the run its file holds: what would make it another run is refused.
  if (!cl.replay.empty())
    for (const char* other : {"--seed", "--scene", "--set", "--frames", "--record"})
      if (std::find(given.begin(), given.end(), other) != given.end())
        return fail(std::string("--replay plays the seed, scene, settings and frames its file "
                                "holds; leave out ") +
                    other);
  return ParseResult{cl, {}};
}

}  // namespace app
