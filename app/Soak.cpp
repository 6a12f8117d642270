/*
 * Plays a headless match for a set number of simulated minutes and reports on errors, pools and
 * memory. SoakMain turns the command line into SoakOptions and hands them to RunSoak, which sets
 * up configuration, data folder and runtime in that order, then runs one minute of frames at a
 * time and samples memory and the log after each. PlayOn works inside those frames: it feeds mouse
 * events into the world's input and keeps the count of matches that the table prints. The pools
 * and the summary are read before the runtime quits; the failures gathered after that decide the
 * exit status.
 */
#include "app/Soak.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AssetCheck.h"
#include "app/Summary.h"
#include "content/Content.h"
#include "content/HeadlessBot.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match/GameConfig.h"
#include "match/GameConfigOverride.h"
#include "screens/UISinglePlayer.h"
#include "screens/UITwoPlayer.h"
#include "services/VoPool.h"

namespace app {
namespace {

// 60 seconds of 60 frames each. It has to agree with kFrameTime, or a minute of the report is no
// longer a minute of game time.
constexpr std::uint64_t kFramesPerMinute = 3600;
constexpr float kFrameTime = 1.f / 60.f;
constexpr double kMaxRssGrowthPercent = 1.0;
// Frames between two presses of the player: a scene load or an ad's close takes effect first.
constexpr int kPressPause = 30;

// Plays on, as a person at the game would when a match ends: closes a full-screen ad over the
// screen, then presses "Play again". A press is a mouse button going down over the button
// one frame and up the next, through the same input as every other press.
class PlayOn final : public engine::Component {
 public:
  int matchesEnded = 0;

 protected:
  // One press takes three stages over several updates. With the button going down in update n, it
  // comes up in n+1, the pause counts from 30 to 0 in n+2 to n+31, and the screen is looked at
  // again in n+32.
  void OnUpdate() override {
    engine::InputState& input = gameObject().world().input();
    if (pressing_) {
      input.Queue(engine::InputEvent::MouseUp(at_));
      pressing_ = false;
      wait_ = kPressPause;
      return;
    }
    if (wait_ > 0) {
      --wait_;
      return;
    }
    // The ad comes first because it lies over the screen; while one is showing, "Play again" is
    // not even looked for.
    if (std::optional<glm::vec2> close = AdCloseButton()) {
      Press(*close);
    } else if (std::optional<glm::vec2> again = PlayAgainButton()) {
      // Counted at the press, so a match that ends too late in the run for its button to be
      // pressed is not in the number.
      ++matchesEnded;
      Press(*again);
    }
  }

 private:
  void Press(glm::vec2 at) {
    // Kept for the next update, so the release lands where the press did even if the button has
    // moved or gone.
    at_ = at;
    gameObject().world().input().Queue(engine::InputEvent::MouseDown(at_));
    pressing_ = true;
  }

  std::optional<glm::vec2> AdCloseButton() {
    auto* ads = gameObject().world().Find<engine::ads::LocalAdNetwork>();
    if (!ads) return std::nullopt;
    const engine::ads::AdOverlayState& state = ads->overlay();
    for (const engine::ads::FullScreenOverlay* shown :
         {static_cast<const engine::ads::FullScreenOverlay*>(&state.interstitial),
          static_cast<const engine::ads::FullScreenOverlay*>(&state.rewardedVideo)})
      if (shown->showing) {
        // The middle of the button: with x 10 and width 40 the press lands at x 30.
        const engine::ads::AdRect& r = shown->closeButton;
        return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
      }
    return std::nullopt;
  }

  static std::optional<glm::vec2> PlayAgainButton() {
    engine::GameObject* panel = nullptr;
    if (const UISinglePlayer* one = UISinglePlayer::instance.get())
      panel = one->gameOverPanel;
    else if (const UITwoPlayer* two = UITwoPlayer::instance.get())
      panel = two->gameOverPanel;
    // A panel that is off, itself or through an owner, means the match is still being played.
    if (!panel || !panel->activeInHierarchy()) return std::nullopt;
    // Found by object names: renaming "Card" or "Play again" in the panel leaves the button
    // unfound, and this player then starts no further match.
    const engine::Transform* button = panel->transform().Find("Card/Play again");
    const auto* rect =
        button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    // The button is tested apart from the panel, since it can be switched off while the panel is
    // on.
    if (!canvas || !button->gameObject().activeInHierarchy()) return std::nullopt;
    // Canvas units times the canvas scale give the input's position: a centre of (400, 300) at
    // scale 2 is pressed at (800, 600).
    return rect->canvasRect().center() * canvas->scaleFactor();
  }

  bool pressing_ = false;
  int wait_ = 0;
  glm::vec2 at_{0.f};
};

// What became of one pool's copies.
struct PoolCount {
  std::string key;
  int declared = 0;
  int free = 0;      // switched off: back in the pool
  int inUse = 0;     // switched on, under owners that are all on
  int stranded = 0;  // switched on under an owner that is off: nothing will give it back
  int lost = 0;      // destroyed, or never made
  std::vector<std::string> strandedAt;  // where the first stranded copies hang
  // Free and in-use copies need no test, because the four counts add up to `declared`. More live
  // copies than declared make `lost` negative, which also counts as not accounted for.
  bool accounted() const { return stranded == 0 && lost == 0; }
};

// "root/.../copy (off: owner)": the copy's place, and the nearest owner that is off.
std::string PlaceOf(const engine::GameObject& copy) {
  // Built from the copy upwards, each owner's name going in front. A copy "Hit" under "Glove",
  // which is off, under "Arena" gives "Arena/Glove/Hit (off: Glove)".
  std::string path = copy.name();
  std::string off;
  for (const engine::Transform* t = copy.transform().parent(); t; t = t->parent()) {
    path.insert(0, t->gameObject().name() + "/");
    // Asks for the owner's own switch, not its state in the hierarchy, so the name is that of the
    // object actually switched off. The first one met is kept, which is the nearest.
    if (off.empty() && !t->gameObject().activeSelf()) off = t->gameObject().name();
  }
  return path + " (off: " + off + ")";
}

std::vector<PoolCount> CountPools() {
  std::vector<PoolCount> counts;
  const VoPool* pools = VoPool::instance();
  // No pools at all gives an empty list, which RunSoak reports as a failure.
  if (!pools || !VoPool::initialized()) return counts;
  for (const PoolData& data : pools->initData) {
    PoolCount count;
    count.key = data.key;
    count.declared = std::max(data.poolAmount, 0);
    // When there is no list for the key, `live` stays 0 and the whole declared amount comes out as
    // lost.
    const auto* copies = VoPool::Copies(data.key);
    int live = 0;
    if (copies)
      for (const auto& copy : *copies) {
        const engine::GameObject* go = copy.get();
        // A destroyed copy is not counted here; it shows up below as the gap between declared and
        // live.
        if (!go) continue;
        ++live;
        // The copy's own switch is tested first, so one that is off is free wherever it hangs. The
        // last test does the counting itself: each stranded copy is counted, but a place is noted
        // for the first three alone.
        if (!go->activeSelf())
          ++count.free;
        else if (go->activeInHierarchy())
          ++count.inUse;
        else if (++count.stranded <= 3)
          count.strandedAt.push_back(PlaceOf(*go));
      }
    count.lost = count.declared - live;
    counts.push_back(count);
  }
  return counts;
}

// Resident memory in bytes, as the kernel counts it.
std::uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0, resident = 0;
  // The second field is the resident size in pages: 25,600 pages of 4,096 bytes are 100 MB. A
  // failed read gives 0, which the growth calculation has to allow for as a divisor.
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

double Megabytes(std::uint64_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// A private data folder, so the soak neither reads nor writes a player's save.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nockout-soak-XXXXXX").string();
    // mkdtemp writes the real name over the X's in `pattern`. On failure the path stays empty,
    // which is what RunSoak tests.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    // With an error code a failed removal is ignored instead of thrown out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the folder while the other object still used it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// True only if the entire text is a number that fits: "12x", "-1", " 5" and an overflowing value
// are refused. After "12x" `out` already holds 12, so use it only on true.
bool ParseWhole(const std::string& text, std::uint64_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string Fixed(double value, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

}  // namespace

// Setup problems go to `err` and return at once. From the first frame on, failures are collected
// instead, so one report names them all.
int RunSoak(const SoakOptions& options, std::ostream& out, std::ostream& err) {
  if (options.quiet) engine::Log::SetEchoToStderr(false);
  // Every line is counted; the capture is emptied each minute so it does not grow itself.
  engine::LogCapture log(!options.quiet);
  content::RegisterAll();
  std::unique_ptr<GameConfig> config;
  if (std::optional<std::string> problem = CheckConfigurationAssets(config)) {
    err << "nockout-soak: " << *problem << "\n";
    return 1;
  }
  // Applied to the configuration just loaded and before the world takes it over. A bad setting is
  // a bad option, hence status 2 and not 1.
  if (auto error = ApplyOverrides(options.settings, *config)) {
    err << "nockout-soak: --set " << *error << "\n";
    return 2;
  }
  // Declared before the runtime, so it is destroyed after it and the folder outlasts whatever the
  // runtime does while closing.
  ScratchFolder data;
  if (data.path().empty()) {
    err << "nockout-soak: cannot make a data folder under "
        << std::filesystem::temp_directory_path().string() << "\n";
    return 1;
  }
  engine::Application::SetPersistentDataPath(data.path());

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.headless = true;
  runtimeOptions.seed = options.seed;
  runtimeOptions.startScene = options.scene;
  // Captures `config` by reference and moves it out, so the pointer is empty once this has run and
  // must not be used below.
  runtimeOptions.prepareWorld = [&config](engine::World&) { GameConfig::Adopt(std::move(config)); };
  engine::Runtime runtime(runtimeOptions);
  if (!runtime.Start()) {
    err << "nockout-soak: cannot start in scene '" << options.scene << "'\n";
    return 1;
  }
  content::AddHeadlessBot(options.seed);
  engine::GameObject& player = engine::GameObject::Create("Soak player");
  // Pressing "Play again" can load a scene; the player has to survive that to go on pressing and
  // to keep its count.
  engine::DontDestroyOnLoad(player);
  PlayOn& playOn = player.AddComponent<PlayOn>();

  out << "soak: " << options.scene << ", " << options.minutes << " simulated minutes ("
      << options.minutes * kFramesPerMinute << " frames), seed " << options.seed << "\n";
  out << "minute  resident MB  matches ended\n";
  std::vector<std::uint64_t> rss;  // after each minute
  std::size_t errors = 0, warnings = 0;
  std::vector<std::string> firstErrors;
  const auto started = std::chrono::steady_clock::now();
  // A quit asked for by the game ends the loop early; the frame count below then turns the short
  // run into a failure.
  for (std::uint64_t minute = 1; minute <= options.minutes && !runtime.quitAsked(); ++minute) {
    runtime.RunFrames(kFramesPerMinute, kFrameTime);
    // One sample per minute, so minute m is at index m - 1.
    rss.push_back(ResidentBytes());
    errors += log.Count(engine::LogLevel::Error);
    warnings += log.Count(engine::LogLevel::Warning);
    for (const std::string& text : log.texts(engine::LogLevel::Error))
      if (firstErrors.size() < 5) firstErrors.push_back(text);
    // Counts and texts are taken before this, and starting again from nothing is what lets the
    // totals be summed minute by minute.
    log.Clear();
    // A 12-minute run with `rssFrom` 10 prints minutes 1, 5, 10 and 12.
    if (minute == 1 || minute == options.rssFrom || minute % 5 == 0 || minute == options.minutes)
      out << std::setw(6) << minute << std::setw(13) << Fixed(Megabytes(rss.back()), 1)
          << std::setw(15) << playOn.matchesEnded << "\n";
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Taken while the world still stands, as is the summary; after Quit neither would show the state
  // the match ended in.
  const std::vector<PoolCount> pools = CountPools();
  const nlohmann::ordered_json summary = SummaryOf(runtime, options.seed, false);
  runtime.Quit();
  // Picks up what was logged since the last Clear, so errors raised while quitting fail the soak
  // too.
  errors += log.Count(engine::LogLevel::Error);
  warnings += log.Count(engine::LogLevel::Warning);
  for (const std::string& text : log.texts(engine::LogLevel::Error))
    if (firstErrors.size() < 5) firstErrors.push_back(text);

  out << "pool           copies   free  in use  stranded  lost\n";
  for (const PoolCount& p : pools)
    out << std::left << std::setw(14) << p.key << std::right << std::setw(7) << p.declared
        << std::setw(7) << p.free << std::setw(8) << p.inUse << std::setw(10) << p.stranded
        << std::setw(6) << p.lost << "\n";

  for (const PoolCount& p : pools)
    for (const std::string& place : p.strandedAt)
      out << "  stranded " << p.key << ": " << place << "\n";

  std::vector<std::string> failures;
  const std::uint64_t frames = runtime.framesRun();
  if (frames < options.minutes * kFramesPerMinute)
    failures.push_back("stopped after " + std::to_string(frames) + " frames");
  if (errors > 0) failures.push_back(std::to_string(errors) + " error lines");
  for (const PoolCount& p : pools)
    if (!p.accounted())
      failures.push_back("pool " + p.key + ": " + std::to_string(p.stranded) + " stranded, " +
                         std::to_string(p.lost) + " lost");
  // Without this, a run whose pools were never set up would pass the loop above with nothing
  // checked.
  if (pools.empty()) failures.emplace_back("no pools to account for");
  nlohmann::ordered_json line;
  line["case"] = "soak/" + options.scene;
  line["frames"] = frames;
  line["seconds"] = std::round(seconds * 100.0) / 100.0;
  line["us_per_frame"] =
      frames ? std::round(seconds * 1e6 / static_cast<double>(frames) * 10.0) / 10.0 : 0.0;
  line["matches_ended"] = playOn.matchesEnded;
  line["errors"] = errors;
  line["warnings"] = warnings;
  std::string memory;
  // Needs a sample later than the starting one: with `rssFrom` 10, ten minutes are too few and
  // eleven are enough. The test for 1 keeps the index below from wrapping under zero.
  if (options.rssFrom >= 1 && rss.size() > options.rssFrom) {
    const std::uint64_t from = rss[options.rssFrom - 1], to = rss.back();
    // Converted before subtracting, because the unsigned difference would wrap when memory shrank.
    // From 200 MB, 199 MB is -0.5 %, 201 MB is 0.5 % and passes, 202 MB is 1 % and fails.
    const double growth = from ? (static_cast<double>(to) - static_cast<double>(from)) * 100.0 /
                                     static_cast<double>(from)
                               : 0.0;
    line["rss_mb_from"] = std::round(Megabytes(from) * 100.0) / 100.0;
    line["rss_mb_end"] = std::round(Megabytes(to) * 100.0) / 100.0;
    line["rss_growth_pct"] = std::round(growth * 1000.0) / 1000.0;
    memory = "resident memory " + Fixed(Megabytes(from), 2) + " MB at minute " +
             std::to_string(options.rssFrom) + ", " + Fixed(Megabytes(to), 2) + " MB at minute " +
             std::to_string(rss.size()) + " (" + (growth >= 0 ? "+" : "") + Fixed(growth, 2) +
             " %)";
    // Compares the unrounded growth, so 0.9996 % passes though the JSON line shows 1.0. With the
    // check off the figures are still reported.
    if (options.checkRss && growth >= kMaxRssGrowthPercent)
      failures.push_back("resident memory grew " + Fixed(growth, 2) + " %");
  } else if (options.checkRss) {
    failures.push_back("too short to measure memory growth from minute " +
                       std::to_string(options.rssFrom));
  }
  // Made an object from the start, so a run without pools writes {} and not null.
  nlohmann::ordered_json poolsLine = nlohmann::ordered_json::object();
  for (const PoolCount& p : pools)
    poolsLine[p.key] = {{"copies", p.declared},
                        {"free", p.free},
                        {"inUse", p.inUse},
                        {"stranded", p.stranded},
                        {"lost", p.lost}};
  line["pools"] = poolsLine;
  line["poseHash"] = summary.value("poseHash", "");
  line["ok"] = failures.empty();

  out << frames << " frames in " << Fixed(seconds, 1) << " s ("
      << Fixed(frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0, 1) << " us per frame); "
      << errors << " error lines, " << warnings << " warnings";
  if (!memory.empty()) out << "; " << memory;
  out << "\n";
  for (const std::string& text : firstErrors) out << "  error: " << text << "\n";
  out << line.dump() << "\n";
  if (failures.empty()) {
    out << "soak: passed\n";
    return 0;
  }
  out << "soak: FAILED:";
  for (const std::string& f : failures) out << " " << f << ";";
  out << "\n";
  return 1;
}

int SoakMain(const std::vector<std::string>& args) {
  SoakOptions options;
  auto usage = [](const std::string& problem) {
    std::cerr << "nockout-soak: " << problem << "\n"
              << "Usage: nockout-soak [--scene SinglePlayer|TwoPlayer] [--minutes M] [--seed S]\n"
                 "                    [--set PATH=VALUE]... [--rss-from MINUTE] [--no-rss-check]\n"
                 "                    [--quiet]\n";
    return 2;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the option and moves `i` past it, so the loop does not read it as
    // an option. False when the option came last.
    auto value = [&](std::string& text) {
      if (i + 1 >= args.size()) return false;
      text = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--scene") {
      if (!value(options.scene) || options.scene.empty()) return usage("--scene needs a name");
    } else if (arg == "--minutes") {
      if (!value(text) || !ParseWhole(text, options.minutes) || options.minutes == 0)
        return usage("--minutes needs a whole number above 0");
    } else if (arg == "--seed") {
      if (!value(text) || !ParseWhole(text, options.seed))
        return usage("--seed needs a whole number");
    } else if (arg == "--rss-from") {
      if (!value(text) || !ParseWhole(text, options.rssFrom) || options.rssFrom == 0)
        return usage("--rss-from needs a minute, from 1");
    } else if (arg == "--set") {
      if (!value(text)) return usage("--set needs PATH=VALUE");
      // Kept as text in the order given; RunSoak finds out whether a setting is valid once the
      // configuration is loaded.
      options.settings.push_back(text);
    } else if (arg == "--no-rss-check") {
      options.checkRss = false;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else {
      return usage("unknown option '" + arg + "'");
    }
  }
  return RunSoak(options, std::cout, std::cerr);
}

}  // namespace app
