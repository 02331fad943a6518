#pragma once
#include "engine/core/App.h"
#include "game/core/KeySave.h"
#include "support/FrameDriver.h"
#include "support/SoundRig.h"

namespace inkblade::test {

// Both managers on the virtual mixer with placeholder clips, started by one frame, the volumes
// set in the preferences beforehand.
struct SoundFixture {
  static constexpr float kDt = 1.0f / 64.0f;  // exact in binary: frame sums land on the cue times

  engine::App app;
  SoundRig rig{app};
  engine::FakeAudioBackend* mixer = rig.mixer;
  SoundManager* sounds = rig.sounds;
  MusicManager* music = rig.music;

  explicit SoundFixture(float soundVolume = 1, float musicVolume = 1) {
    app.prefs().SetFloat(KeySave::SoundVolume, soundVolume);
    app.prefs().SetFloat(KeySave::MusicVolume, musicVolume);
    app.RunFrame(kDt);
    mixer->ClearCalls();
  }

  void Run(float seconds) { FrameDriver{app, kDt}.Run(seconds); }
  const engine::FakeAudioBackend::Voice* Voice(const std::string& clip) const { return rig.Voice(clip); }
  std::vector<engine::FakeAudioBackend::Call> Calls(const std::string& op) const { return rig.Calls(op); }
};

}  // namespace inkblade::test
