/*
 * Sets up a fake audio backend, a SoundManager and a MusicManager inside a test's App, then
 * answers questions about what the backend was asked to play. The App owns the objects and the
 * audio subsystem, and the rig keeps only plain pointers to them, so its queries are valid only
 * while that App lives. The constructor adds the audio subsystem before it creates any source or
 * manager.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/core/App.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundManager.h"

namespace inkblade::test {

// The samples are a constant 0.1, not zero. Their count is seconds times the default rate with any
// fraction dropped, so the length sets how long a voice can last.
inline engine::ClipPtr SilentClip(const std::string& name, float seconds) {
  return engine::MakeClip(name,
                          std::vector<float>(static_cast<size_t>(seconds * engine::AudioClip::kDefaultRate), 0.1f));
}

// The virtual mixer and both managers in an App, every clip a placeholder named after its
// field ("run", "hit1".."hit4", "sword1".., "punch1".., "call1"..). Live from the next frame.
struct SoundRig {
  engine::FakeAudioBackend* mixer = nullptr;
  SoundManager* sounds = nullptr;
  MusicManager* music = nullptr;

  explicit SoundRig(engine::App& app) {
    auto fake = std::make_unique<engine::FakeAudioBackend>();
    // Taken before the move, which leaves `fake` null; the Audio subsystem holds the backend from
    // then on.
    mixer = fake.get();
    app.AddSubsystem<engine::Audio>(std::move(fake));
    BuildSounds(app);
    BuildMusic(app);
  }
  // Both instances are static and would outlive this rig, so they are cleared here to keep the
  // next test from finding managers of an App that is gone.
  ~SoundRig() {
    SoundManager::instance.Reset();
    MusicManager::instance.Reset();
  }
  SoundRig(const SoundRig&) = delete;
  SoundRig& operator=(const SoundRig&) = delete;

  // The voice sounding `clip`, or null.
  const engine::FakeAudioBackend::Voice* Voice(const std::string& clip) const {
    // When several voices sound the same clip, the first one listed wins.
    for (const auto* v : mixer->ActiveVoices())
      if (v->clip->name == clip) return v;
    return nullptr;
  }
  // Copies the matching calls in the order the mixer holds them, so the result stays valid while
  // the mixer records more.
  std::vector<engine::FakeAudioBackend::Call> Calls(const std::string& op) const {
    std::vector<engine::FakeAudioBackend::Call> out;
    for (const auto& c : mixer->calls())
      if (c.op == op) out.push_back(c);
    return out;
  }
  // Clip names in call order, with repeats kept: a clip started twice appears twice.
  std::vector<std::string> Started() const {
    std::vector<std::string> out;
    for (const auto& c : Calls("start")) out.push_back(c.clip);
    return out;
  }

 private:
  static engine::AudioSource* Source(engine::App& app, const char* name) {
    return app.CreateObject(name)->AddComponent<engine::AudioSource>();
  }
  void BuildSounds(engine::App& app) {
    sounds = app.CreateObject("sounds")->AddComponent<SoundManager>();
    sounds->audioFX = Source(app, "fx");
    sounds->audioFX1 = Source(app, "fx1");
    sounds->audioFX2 = Source(app, "fx2");
    SoundManager& s = *sounds;
    // Each pair holds the address of a manager's field, so the assignment below fills the manager
    // itself. The first pair is spelled out to fix the element type for the braced ones. "charge"
    // lasts 1.6 s and "run" 0.6 s; the others last 0.1 s.
    for (auto [field, name] : {std::pair{&s.click, "click"},
                               {&s.run, "run"},
                               {&s.bossTitanRuning, "charge"},
                               {&s.playerJump, "jump"},
                               {&s.slide, "slide"},
                               {&s.playerJumped, "landing"},
                               {&s.playerDie, "die"},
                               {&s.getItemWeapon, "weapon"},
                               {&s.lose, "lose"}})
      *field = SilentClip(name, std::string(name) == "charge" ? 1.6f : std::string(name) == "run" ? 0.6f : 0.1f);
    // Names count from 1 while the lists count from 0, so sword[0] is "sword1".
    for (int i = 1; i <= 3; ++i) {
      s.sword.emplace_back(SilentClip("sword" + std::to_string(i), 0.2f));
      s.playerAtk.emplace_back(SilentClip("punch" + std::to_string(i), 0.2f));
      s.enemySpawn.emplace_back(SilentClip("call" + std::to_string(i), 0.5f));
    }
    for (int i = 1; i <= 4; ++i) s.hit.emplace_back(SilentClip("hit" + std::to_string(i), 0.1f));
  }
  void BuildMusic(engine::App& app) {
    music = app.CreateObject("music")->AddComponent<MusicManager>();
    // Order matters to code that picks by index: the menu source is 0 and the level source 1, and
    // below them the level clip is 0 and the boss clip 1.
    music->audioBG = {Source(app, "menu src"), Source(app, "level src")};
    music->clipsMainMenu = SilentClip("menu", 30);
    music->clipsGamePlay = {SilentClip("level", 30), SilentClip("boss", 30)};
  }
};

}  // namespace inkblade::test
