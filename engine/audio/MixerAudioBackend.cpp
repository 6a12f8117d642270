/*
 * Turns clips into mixer chunks and plays them on a fixed set of channels. Open loads the library,
 * opens the device and reads back its format; ChunkFor converts a clip to that format and caches
 * the result; Start puts the chunk on a free channel and returns an id built from channel and
 * generation. Calls that take an id go through ChannelOf, which turns stale ids away, while the
 * calls by owner scan the channels. The methods reach the library through g_mixer, which Open sets
 * before any backend exists.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/app/SharedLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceIds.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkSize = 1024;  // samples per mix: about 23 ms of latency
// True from a successful Open until that backend is destroyed; another Open in between is refused.
bool g_open = false;

// SDL2_mixer, loaded when a device is first opened: a headless run never loads it, nor the
// many decoders it pulls in.
struct Mixer {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
};

const Mixer* LoadMixer(std::string& error) {
  return LoadSdlLibraryOnce<Mixer>(
      "SDL2_mixer",
      [](SharedLibrary& so, Mixer& api, std::string& failure) {
        // The chain stops at the first entry point that fails to bind, so the table counts as
        // loaded only when it is complete.
        return so.Bind(api.OpenAudio, "Mix_OpenAudio", failure) &&
               so.Bind(api.AllocateChannels, "Mix_AllocateChannels", failure) &&
               so.Bind(api.QuerySpec, "Mix_QuerySpec", failure) &&
               so.Bind(api.HaltChannel, "Mix_HaltChannel", failure) &&
               so.Bind(api.FreeChunk, "Mix_FreeChunk", failure) &&
               so.Bind(api.CloseAudio, "Mix_CloseAudio", failure) &&
               so.Bind(api.QuickLoad_RAW, "Mix_QuickLoad_RAW", failure) &&
               so.Bind(api.Playing, "Mix_Playing", failure) &&
               so.Bind(api.Volume, "Mix_Volume", failure) &&
               so.Bind(api.PlayChannel, "Mix_PlayChannel", failure) &&
               so.Bind(api.Pause, "Mix_Pause", failure) &&
               so.Bind(api.Resume, "Mix_Resume", failure);
      },
      error);
}

// The mixer's entry points, from the first device opened on.
const Mixer* g_mixer = nullptr;

// SDL's error text is empty when no error was recorded, so both null and empty text get a readable
// fallback.
std::string ErrorText(const char* text) {
  return text && *text ? std::string(text) : std::string("unknown error");
}

}  // namespace

// g_open is set only after the device has opened, so a failed attempt does not block a later one.
// g_mixer stays set once loaded and is reused by the next backend.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (g_open) {
    error = "the mixer is already open";
    return nullptr;
  }
  if (!g_mixer) g_mixer = LoadMixer(error);
  if (!g_mixer) return nullptr;
  const bool opened = OpenAudioDevice(
      [](std::string& why) {
        if (g_mixer->OpenAudio(kFrequency, AUDIO_S16SYS, kDeviceChannels, kChunkSize) == 0)
          return true;
        why = ErrorText(SDL_GetError());
        return false;
      },
      error);
  if (!opened) return nullptr;
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
  g_mixer->AllocateChannels(kVoices);
  // The device may run with other values than those requested, and ChunkFor has to convert to the
  // real ones.
  g_mixer->QuerySpec(&backend->frequency_, &backend->format_, &backend->channels_);
  g_open = true;
  return backend;
}

// Channels are halted first because they read from the chunks. A chunk from Mix_QuickLoad_RAW does
// not own its bytes: FreeChunk releases the chunk alone, and clear() then releases the PCM. g_open
// falls last, once the device is closed.
MixerAudioBackend::~MixerAudioBackend() {
  g_mixer->HaltChannel(-1);
  for (auto& [clip, converted] : converted_) g_mixer->FreeChunk(converted.chunk);
  converted_.clear();
  g_mixer->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

void MixerAudioBackend::Preload(const AudioClipPtr& clip) {
  if (clip) ChunkFor(clip);
}

// Looks the clip up by address and converts it on a miss. A failed or empty conversion returns
// null and is not cached, so the next request tries again.
Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClipPtr& clip) {
  if (auto it = converted_.find(clip.get()); it != converted_.end()) return it->second.chunk;
  // Mix_QuickLoad_RAW plays bytes as they are, so they must be in the device's format.
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, clip->sampleRate(), format_,
                                               static_cast<Uint8>(channels_), frequency_);
  if (!stream) {
    Log::Error("Cannot convert the audio clip \"" + clip->name() + "\": " + SDL_GetError());
    return nullptr;
  }
  const auto samples = clip->samples();
  SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size_bytes()));
  // Without the flush the stream may hold back the last samples while it waits for more input, and
  // the clip's end would be lost.
  SDL_AudioStreamFlush(stream);
  Converted converted;
  converted.clip = clip;
  converted.pcm.resize(static_cast<std::size_t>(std::max(SDL_AudioStreamAvailable(stream), 0)));
  const int got =
      SDL_AudioStreamGet(stream, converted.pcm.data(), static_cast<int>(converted.pcm.size()));
  SDL_FreeAudioStream(stream);
  converted.pcm.resize(static_cast<std::size_t>(std::max(got, 0)));
  if (converted.pcm.empty()) return nullptr;
  converted.chunk =
      g_mixer->QuickLoad_RAW(converted.pcm.data(), static_cast<Uint32>(converted.pcm.size()));
  if (!converted.chunk) {
    Log::Error("Cannot load the audio clip \"" + clip->name() + "\": " + SDL_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = converted.chunk;
  // Moving the vector hands over its heap buffer without relocating it, so the chunk's pointer
  // into pcm stays valid. The bytes must not be resized while the chunk exists.
  converted_.emplace(clip.get(), std::move(converted));
  return chunk;
}

// Maps 0..1 to the mixer's 0..128 with rounding: 0.5 gives 64, and 1.5 is limited to 128.
int MixerAudioBackend::MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Takes the lowest idle channel. When all are busy the new sound is dropped and kNoVoice returned;
// nothing already playing is cut off.
VoiceId MixerAudioBackend::Start(const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (!clip) return kNoVoice;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return kNoVoice;
  for (int channel = 0; channel < kVoices; ++channel) {
    if (g_mixer->Playing(channel)) continue;
    // The volume goes on before the chunk starts, so a muted one-shot never blips.
    g_mixer->Volume(channel, MixerVolume(settings.scale * settings.gain));
    if (g_mixer->PlayChannel(channel, chunk, settings.loop ? -1 : 0) != channel) return kNoVoice;
    // A sound started during a pause must wait too, since SetPaused only reached the channels
    // active at that time.
    if (paused_) g_mixer->Pause(channel);
    Channel& v = voices_[static_cast<std::size_t>(channel)];
    v.owner = settings.owner;
    v.scale = settings.scale;
    // The generation moves on only once playback has begun, which makes ids from the channel's
    // earlier uses stale.
    v.generation = voice_ids::Next(v.generation);
    return voice_ids::Make(channel, v.generation);
  }
  return kNoVoice;
}

void MixerAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (paused)
    g_mixer->Pause(-1);
  else
    g_mixer->Resume(-1);
}

// An id is good only if its slot is in range, its generation matches and the channel still plays.
// The mixer counts a paused channel as playing, so voices keep their ids through a pause.
int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  const int channel = voice_ids::SlotOf(voice);
  if (channel < 0 || channel >= kVoices) return -1;
  if (voices_[static_cast<std::size_t>(channel)].generation != voice_ids::GenerationOf(voice))
    return -1;
  return g_mixer->Playing(channel) ? channel : -1;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) g_mixer->HaltChannel(channel);
}

void MixerAudioBackend::StopOwner(std::uint32_t owner) {
  for (int channel = 0; channel < kVoices; ++channel)
    if (voices_[static_cast<std::size_t>(channel)].owner == owner && g_mixer->Playing(channel))
      g_mixer->HaltChannel(channel);
}

// Recomputes the volume from the scale stored at Start, so gains replace one another and do not
// pile up: scale 0.5 with gain 0.5 gives 32, and a later gain of 1 gives 64.
void MixerAudioBackend::SetOwnerGain(std::uint32_t owner, float gain) {
  for (int channel = 0; channel < kVoices; ++channel) {
    const Channel& v = voices_[static_cast<std::size_t>(channel)];
    if (v.owner == owner && g_mixer->Playing(channel))
      g_mixer->Volume(channel, MixerVolume(v.scale * gain));
  }
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
  return ChannelOf(voice) >= 0;
}

float MixerAudioBackend::VolumeOf(VoiceId voice) const {
  const int channel = ChannelOf(voice);
  // A volume of -1 asks for the current value without changing it. The answer is in steps of
  // 1/128, so a voice set to 0.3 reads back as 38/128, about 0.297.
  return channel < 0 ? 0.f : static_cast<float>(g_mixer->Volume(channel, -1)) / MIX_MAX_VOLUME;
}

int MixerAudioBackend::PlayingCount(std::uint32_t owner) const {
  int count = 0;
  for (int channel = 0; channel < kVoices; ++channel)
    if (voices_[static_cast<std::size_t>(channel)].owner == owner && g_mixer->Playing(channel))
      ++count;
  return count;
}

}  // namespace engine
