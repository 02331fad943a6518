// The real mixer: SDL2_mixer channels. Finished voices are found by polling Mix_Playing from the
// main thread. Only the limiter runs on the audio thread: every channel plays 12 dB down so
// SDL_mixer's sum has room for several loud voices at once, and the post-mix limiter makes the
// level up again while holding the peaks under -1 dBFS.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Limiter.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 128;
constexpr float kHeadroom = 0.25f;  // -12 dB on every channel, made up after the mix

// Rounded to SDL_mixer's 0 to 128 scale: with headroom 0.25, volume 1 becomes 32 and 0.5 becomes
// 16.
int MixVolume(float v, float headroom) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * headroom * MIX_MAX_VOLUME));
}

// On success the audio subsystem stays initialised until the backend's destructor shuts it down; a
// failed open undoes its own init, so OpenSdlMixerBackend can try again with another driver.
bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Maps voice ids onto SDL_mixer channels: channels_[i] describes mixer channel i, and a voice of 0
// there marks it unused. Clips are converted to the device's format once, cached in chunks_ and
// shared by their voices. The constructor needs an open device and the destructor closes it.
class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend() {
    // The device may have opened with another rate or channel count than asked for, and conversion
    // and limiter must match what it really runs at.
    Mix_QuerySpec(&rate_, &format_, &deviceChannels_);
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
    if (format_ == AUDIO_S16SYS || format_ == AUDIO_F32SYS) {  // formats the limiter reads
      limiter_ = Limiter(0.89f, 0.12f, rate_);
      headroom_ = kHeadroom;
      // Hooked up last, because the audio thread may call PostMix at once and needs the limiter
      // ready. In other formats headroom_ stays 1, as no makeup gain would follow.
      Mix_SetPostMix(&SdlMixerBackend::PostMix, this);
    }
  }
  ~SdlMixerBackend() override {
    // Unhooked first so the audio thread no longer enters this object while it is torn down.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);  // before the buffers go
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string name() const override { return std::string("sdl-mixer:") + SDL_GetCurrentAudioDriver(); }

  VoiceId Start(const ClipPtr& clip, float volume, bool loop) override {
    if (!clip || !clip->holdsSamples()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    int ch = FreeChannel();
    if (!chunk || ch < 0) return 0;
    // Set before playing, since the channel still has the volume of its last voice.
    Mix_Volume(ch, MixVolume(volume, headroom_));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
      LogWarn(std::string("Audio: cannot play ") + clip->name + ": " + Mix_GetError());
      return 0;
    }
    // A voice started in the background waits; its own paused flag stays false, so
    // SetAllPaused(false) lets it go.
    if (allPaused_) Mix_Pause(ch);
    Channel& c = channels_[static_cast<size_t>(ch)];
    c = Channel{nextVoice_++, clip, false};
    return c.voice;
  }

  void Stop(VoiceId voice) override {
    if (int ch = Find(voice); ch >= 0) {
      Mix_HaltChannel(ch);
      channels_[static_cast<size_t>(ch)] = Channel{};
    }
  }
  void SetVolume(VoiceId voice, float volume) override {
    if (int ch = Find(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume, headroom_));
  }
  void SetPaused(VoiceId voice, bool paused) override {
    int ch = Find(voice);
    if (ch < 0) return;
    channels_[static_cast<size_t>(ch)].paused = paused;
    Apply(ch);
  }
  bool IsActive(VoiceId voice) const override {
    int ch = Find(voice);
    return ch >= 0 && Mix_Playing(ch);  // paused channels still count as playing
  }
  void SetAllPaused(bool paused) override {
    allPaused_ = paused;
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
      if (channels_[static_cast<size_t>(ch)].voice) Apply(ch);
  }

  void Update(float) override {
    // Clearing a channel releases its clip, so this runs before the sweep below, which can then
    // free the buffer in the same call.
    for (int ch = 0; ch < static_cast<int>(channels_.size()); ++ch)
      if (channels_[static_cast<size_t>(ch)].voice && !Mix_Playing(ch)) channels_[static_cast<size_t>(ch)] = Channel{};
    // Drop converted buffers of clips nobody holds any more (no channel holds them either).
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->second.clip.expired()) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Preload(const ClipPtr& clip) override {
    if (clip && clip->holdsSamples()) ChunkFor(clip);
  }

 private:
  // The audio thread's pass over each mixed buffer.
  static void PostMix(void* self, Uint8* stream, int bytes) {
    auto* b = static_cast<SdlMixerBackend*>(self);
    const int ch = std::max(1, b->deviceChannels_);
    if (b->format_ == AUDIO_F32SYS) {
      auto* f = reinterpret_cast<float*>(stream);
      b->limiter_.Process(f, static_cast<size_t>(bytes) / sizeof(float) / static_cast<size_t>(ch), ch, 1 / kHeadroom);
      return;
    }
    auto* s16 = reinterpret_cast<Sint16*>(stream);
    const size_t n = static_cast<size_t>(bytes) / sizeof(Sint16);
    // A buffer of 1024 stereo frames is 4096 bytes or 2048 samples, which fits the initial 4096
    // without allocating on the audio thread.
    if (b->scratch_.size() < n) b->scratch_.resize(n);
    for (size_t i = 0; i < n; ++i) b->scratch_[i] = static_cast<float>(s16[i]) / 32768.0f;
    b->limiter_.Process(b->scratch_.data(), n / static_cast<size_t>(ch), ch, 1 / kHeadroom);
    // The upper bound is one step below 1, because 1.0 * 32768 would not fit in a Sint16.
    for (size_t i = 0; i < n; ++i)
      s16[i] = static_cast<Sint16>(std::lround(std::clamp(b->scratch_[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
  }

  struct Channel {
    VoiceId voice = 0;
    ClipPtr clip;  // keeps the clip, and so its converted buffer, alive while it sounds
    bool paused = false;
  };
  struct Converted {
    std::weak_ptr<const AudioClip> clip;
    std::vector<Uint8> pcm;  // in the device's format; Mix_QuickLoad_RAW does not own it
    Mix_Chunk* chunk = nullptr;
  };

  int Find(VoiceId voice) const {
    if (!voice) return -1;
    for (size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i].voice == voice) return static_cast<int>(i);
    return -1;
  }

  // The channel sounds only when neither flag holds it: a voice paused by its source stays paused
  // when the application returns.
  void Apply(int ch) {
    if (channels_[static_cast<size_t>(ch)].paused || allPaused_)
      Mix_Pause(ch);
    else
      Mix_Resume(ch);
  }

  // Asks the mixer rather than channels_, so a finished voice gives up its channel even before
  // Update has cleared it. When all are busy the pool doubles, 32 to 64 to 128, and the first new
  // index is returned; at 128 the result is -1.
  int FreeChannel() {
    for (size_t i = 0; i < channels_.size(); ++i)
      if (!Mix_Playing(static_cast<int>(i))) {
        channels_[i] = Channel{};
        return static_cast<int>(i);
      }
    if (channels_.size() >= kMaxChannels) return -1;
    int first = static_cast<int>(channels_.size());
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(first * 2)));
    return static_cast<int>(channels_.size()) > first ? first : -1;
  }

  Mix_Chunk* ChunkFor(const ClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
      // The address alone does not identify a clip; a live weak pointer shows that it is still the
      // same one.
      if (!it->second.clip.expired()) return it->second.chunk;
      Mix_FreeChunk(it->second.chunk);  // an older clip at the same address
      chunks_.erase(it);
    }
    Converted conv;
    conv.clip = clip;
    if (!Convert(*clip, conv.pcm)) return nullptr;
    conv.chunk = Mix_QuickLoad_RAW(conv.pcm.data(), static_cast<Uint32>(conv.pcm.size()));
    if (!conv.chunk) return nullptr;
    Mix_Chunk* chunk = conv.chunk;
    // Moving the vector keeps its heap block in place, so the pointer inside the chunk stays
    // valid; a copy would break it.
    chunks_.emplace(clip.get(), std::move(conv));
    return chunk;
  }

  bool Convert(const AudioClip& clip, std::vector<Uint8>& out) const {
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                                                 format_, static_cast<Uint8>(deviceChannels_), rate_);
    if (!stream) {
      LogWarn(std::string("Audio: cannot convert ") + clip.name + ": " + SDL_GetError());
      return false;
    }
    SDL_AudioStreamPut(stream, clip.samples.data(), static_cast<int>(clip.samples.size() * sizeof(float)));
    // Pushes out samples the converter holds back for resampling, which would otherwise be missing
    // from the end.
    SDL_AudioStreamFlush(stream);
    // One second of 44100 Hz mono becomes 44100 * 2 channels * 2 bytes = 176400 bytes on a 16-bit
    // stereo device at the same rate.
    out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    SDL_FreeAudioStream(stream);
    out.resize(static_cast<size_t>(std::max(got, 0)));
    return !out.empty();
  }

  int rate_ = kRate;
  Uint16 format_ = AUDIO_S16SYS;
  int deviceChannels_ = 2;
  std::vector<Channel> channels_;
  std::unordered_map<const AudioClip*, Converted> chunks_;
  VoiceId nextVoice_ = 1;
  bool allPaused_ = false;
  float headroom_ = 1.0f;
  Limiter limiter_;                                        // audio thread only
  std::vector<float> scratch_ = std::vector<float>(4096);  // audio thread only
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlMixerBackend() {
  if (!OpenDevice()) {
    LogInfo(std::string("Audio: no sound device (") + SDL_GetError() + "), using the dummy driver");
    // SDL reads the hint when the audio subsystem starts, so it must be set before the second
    // OpenDevice.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!OpenDevice()) {
      LogWarn(std::string("Audio: cannot open even the dummy driver: ") + SDL_GetError());
      return nullptr;
    }
  }
  auto backend = std::make_unique<SdlMixerBackend>();
  LogInfo("Audio: " + backend->name());
  return backend;
}

}  // namespace engine
