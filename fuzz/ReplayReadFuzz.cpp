// Fuzzes the replay reader with arbitrary text. A refusal must say why; a replay that reads
// must write a file that reads back to the same replay, bit for bit (the frame times and
// positions included). Any other outcome, a crash or a sanitizer report is a finding.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/ReplayFile.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool Same(const engine::ScriptedEvent& a, const engine::ScriptedEvent& b) {
  if (a.frame != b.frame || a.kind != b.kind) return false;
  if (a.kind == engine::ScriptedEvent::Kind::App) return a.app == b.app;
  return a.input.kind == b.input.kind && a.input.id == b.input.id &&
         SameBits(a.input.position.x, b.input.position.x) &&
         SameBits(a.input.position.y, b.input.position.y);
}

bool Same(const engine::Replay& a, const engine::Replay& b) {
  const engine::ReplayHeader &x = a.header, &y = b.header;
  if (x.seed != y.seed || x.scene != y.scene || x.settings != y.settings ||
      x.screenWidth != y.screenWidth || x.screenHeight != y.screenHeight || x.clock != y.clock ||
      x.botPlayed != y.botPlayed || x.record != y.record)
    return false;
  if (a.ended != b.ended || a.script.frames() != b.script.frames()) return false;
  const auto &ta = a.script.frameTimes(), &tb = b.script.frameTimes();
  if (ta.size() != tb.size()) return false;
  for (std::size_t i = 0; i < ta.size(); ++i)
    if (ta[i].frame != tb[i].frame || !SameBits(ta[i].dt, tb[i].dt)) return false;
  const auto &ea = a.script.events(), &eb = b.script.events();
  if (ea.size() != eb.size()) return false;
  for (std::size_t i = 0; i < ea.size(); ++i)
    if (!Same(ea[i], eb[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<engine::Replay> replay = engine::ReplayFile::Parse(text, error);
  if (!replay) {
    Check(!error.empty());
    return 0;
  }
  // Within its own bounds.
  Check(replay->script.frames() <= engine::ReplayFile::kMaxFrames);
  Check(replay->script.lastFrameNamed() <= replay->script.frames());
  const std::optional<std::string> written = engine::ReplayFile::Format(*replay);
  Check(written.has_value());
  const std::optional<engine::Replay> again = engine::ReplayFile::Parse(*written, error);
  Check(again.has_value() && Same(*replay, *again));
  return 0;
}
