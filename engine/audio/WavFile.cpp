/*
 * Writes the fixed 44-byte header and then the samples, passing each number through Put32 or Put16
 * so the file is little-endian on any host.
 */
#include "engine/audio/WavFile.h"

#include <SDL_endian.h>

#include <cstdint>
#include <fstream>

namespace engine {
namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
  v = SDL_SwapLE32(v);
  out.write(reinterpret_cast<const char*>(&v), 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
  v = SDL_SwapLE16(v);
  out.write(reinterpret_cast<const char*>(&v), 2);
}

}  // namespace

bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = "cannot open " + path.string() + " for writing";
    return false;
  }
  const auto samples = clip.samples();
  const auto dataBytes = static_cast<std::uint32_t>(samples.size_bytes());
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
  const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels());
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36 bytes of header, plus the
  // data.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second: mono at 22050 Hz gives 44100.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  // Flushing pushes buffered bytes out before the check, so a late write failure is still
  // reported.
  out.flush();
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace engine
