/*
 * Runs the per-frame audio step: OnInput passes background changes to the mixer, lets it reclaim
 * finished voices, then ticks the sources, so a Tick already sees voices that ended this frame.
 * While the application is paused none of this runs, which freezes delays and positions. Sources
 * are held as Refs and pruned once dead.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<FakeAudioBackend>(false);
}

Audio::~Audio() = default;

void Audio::Register(AudioSource& source) {
  for (const auto& s : sources_)
    if (s == &source) return;
  sources_.emplace_back(&source);
}

void Audio::OnInput(App& app) {
  if (app.applicationPaused() != appPaused_) {
    appPaused_ = app.applicationPaused();
    backend_->SetAllPaused(appPaused_);
  }
  if (appPaused_) return;  // nothing moves while the application is in the background
  float dt = app.time().unscaledDeltaTime;
  backend_->Update(dt);
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (size_t i = 0; i < sources_.size(); ++i)
    if (AudioSource* s = sources_[i].Get()) s->Tick(*backend_, dt);
}

void Audio::AddClip(ClipPtr clip) {
  if (!clip) return;
  backend_->Preload(clip);
  // The name is read for the key before the pointer is moved in; a clip with the same name
  // replaces the earlier one.
  clips_[clip->name] = std::move(clip);
}

ClipPtr Audio::FindClip(std::string_view name) const {
  auto it = clips_.find(std::string(name));
  return it == clips_.end() ? nullptr : it->second;
}

std::unique_ptr<AudioBackend> OpenAudioOutput(bool headless) {
  if (!headless)
    if (auto device = OpenSdlMixerBackend()) return device;
  LogInfo("Audio: virtual mixer (no output)");
  return std::make_unique<FakeAudioBackend>(false);
}

}  // namespace engine
