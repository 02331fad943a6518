#pragma once
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/core/App.h"
#include "game/core/KeySave.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundManager.h"
#include "support/FrameDriver.h"

namespace inkblade::test {

inline engine::ClipPtr SilentClip(const std::string& name, float seconds) {
  return engine::MakeClip(name, std::vector<float>(static_cast<size_t>(seconds * engine::AudioClip::kDefaultRate), 0.1f));
}

// Both managers on the virtual mixer, with named placeholder clips, started by one frame.
struct SoundFixture {
  static constexpr float kDt = 1.0f / 64.0f;  // exact in binary: frame sums land on the cue times

  engine::App app;
  engine::FakeAudioBackend* mixer = nullptr;
  SoundManager* sounds = nullptr;
  MusicManager* music = nullptr;

  explicit SoundFixture(float soundVolume = 1, float musicVolume = 1) {
    auto fake = std::make_unique<engine::FakeAudioBackend>();
    mixer = fake.get();
    app.AddSubsystem<engine::Audio>(std::move(fake));
    app.prefs().SetFloat(KeySave::SoundVolume, soundVolume);
    app.prefs().SetFloat(KeySave::MusicVolume, musicVolume);
    BuildSounds();
    BuildMusic();
    app.RunFrame(kDt);
    mixer->ClearCalls();
  }
  ~SoundFixture() {
    SoundManager::instance.Reset();
    MusicManager::instance.Reset();
  }

  void BuildSounds() {
    auto* obj = app.CreateObject("sounds");
    sounds = obj->AddComponent<SoundManager>();
    sounds->audioFX = Source("fx");
    sounds->audioFX1 = Source("fx1");
    sounds->audioFX2 = Source("fx2");
    sounds->click = SilentClip("click", 0.1f);
    sounds->run = SilentClip("run", 0.6f);
    sounds->bossTitanRuning = SilentClip("charge", 1.6f);
    for (int i = 1; i <= 3; ++i) {
      sounds->sword.emplace_back(SilentClip("sword" + std::to_string(i), 0.2f));
      sounds->playerAtk.emplace_back(SilentClip("punch" + std::to_string(i), 0.2f));
      sounds->enemySpawn.emplace_back(SilentClip("call" + std::to_string(i), 0.5f));
    }
    for (int i = 1; i <= 4; ++i) sounds->hit.emplace_back(SilentClip("hit" + std::to_string(i), 0.1f));
  }
  void BuildMusic() {
    music = app.CreateObject("music")->AddComponent<MusicManager>();
    music->audioBG = {Source("menu src"), Source("level src")};
    music->clipsMainMenu = SilentClip("menu", 30);
    music->clipsGamePlay = {SilentClip("level", 30), SilentClip("boss", 30)};
  }
  engine::AudioSource* Source(const char* name) {
    return app.CreateObject(name)->AddComponent<engine::AudioSource>();
  }

  void Run(float seconds) { FrameDriver{app, kDt}.Run(seconds); }
  // The voice sounding `clip`, or null.
  const engine::FakeAudioBackend::Voice* Voice(const std::string& clip) const {
    for (const auto* v : mixer->ActiveVoices())
      if (v->clip->name == clip) return v;
    return nullptr;
  }
  std::vector<engine::FakeAudioBackend::Call> Calls(const std::string& op) const {
    std::vector<engine::FakeAudioBackend::Call> out;
    for (const auto& c : mixer->calls())
      if (c.op == op) out.push_back(c);
    return out;
  }
};

}  // namespace inkblade::test
