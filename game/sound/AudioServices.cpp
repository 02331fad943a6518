/*
 * Creates the sound and music managers, points their clips at one shared bank and chooses how the
 * bank's samples get rendered. RegisterScenes runs AddAudioServices ahead of each scene's own
 * builder, so the function has to do nothing when the managers are already there. The clips are
 * assigned before the rendering choice is made, and that choice depends on whether the app plays
 * to a real device.
 */
#include "game/sound/AudioServices.h"

#include "engine/audio/Audio.h"
#include "engine/audio/FakeAudioBackend.h"
#include "engine/core/App.h"
#include "engine/platform/StartupClock.h"
#include "game/sound/MusicManager.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundSet.h"

namespace inkblade {

namespace {

// Keeps the order of the names, so "sword_1" ends up at index 0.
std::vector<SoundClip> Clips(const std::shared_ptr<SoundBank>& bank, std::initializer_list<const char*> names) {
  std::vector<SoundClip> out;
  for (const char* n : names) out.emplace_back(bank, n);
  return out;
}

// Only a sound card is worth the background render: the virtual mixer of headless runs and
// tests never mixes a sample, so there each clip is rendered when it is first played.
bool PlaysToADevice(engine::App& app) {
  // With no audio subsystem the answer is false too, and the bank is then treated as in a headless
  // run.
  auto* audio = app.GetSubsystem<engine::Audio>();
  return audio && !dynamic_cast<engine::FakeAudioBackend*>(&audio->backend());
}

// The source sits on a child object, so it outlives scene loads together with its manager.
engine::AudioSource* AddSource(engine::App& app, engine::GameObject& parent, const char* name) {
  return app.CreateObject(name, &parent.transform())->AddComponent<engine::AudioSource>();
}

}  // namespace

void AssignClips(SoundManager& s, const std::shared_ptr<SoundBank>& bank) {
  // A clip is tied to its recipe by this string alone, and the compiler can't catch a mismatch.
  // Several fields are named differently from their sound: slide plays "dash", playerJumped plays
  // "land" and doneState plays "done_stage".
  auto c = [&](const char* name) { return SoundClip(bank, name); };
  s.click = c("click");
  s.doneUpgrade = c("done_upgrade");
  s.win = c("win");
  s.winUI = c("win_ui");
  s.lose = c("lose");
  s.loseUI = c("lose_ui");
  s.coin = c("coin");
  s.coinUI = c("coin_ui");
  s.doneState = c("done_stage");
  s.wallClose = c("wall_close");
  s.sword = Clips(bank, {"sword_1", "sword_2", "sword_3"});
  s.playerAtk = Clips(bank, {"punch_1", "punch_2", "punch_3"});
  s.hit = Clips(bank, {"hit_1", "hit_2", "hit_3", "hit_4"});
  s.playerJump = c("jump");
  s.slide = c("dash");
  s.run = c("run_loop");
  s.playerJumped = c("land");
  s.playerDie = c("hero_die");
  s.playerRevival = c("hero_revive");
  s.getItemWeapon = c("get_weapon");
  s.getItemHealing = c("get_healing");
  s.pig = c("pig");
  s.pigDie = c("pig_die");
  s.spider = c("spider");
  s.spiderDie = c("spider_die");
  s.enemySpawn = Clips(bank, {"zombie_call_1", "zombie_call_2", "golem_call"});
  s.zombieDie = c("zombie_die");
  s.bossDie = c("boss_die");
  s.bossTitan = c("titan_roar");
  s.bossTitanBreak = c("titan_break");
  s.bossTitanRuning = c("titan_charge_loop");
  s.bossTitanDie = c("titan_die");
  s.creeper = c("creeper");
  s.shotFireAcid = c("shot_fire_acid");
}

void AssignClips(MusicManager& m, const std::shared_ptr<SoundBank>& bank) {
  m.clipsMainMenu = SoundClip(bank, clip::kMenuMusic);
  // Positions matter: the level's music is at 0 and the boss's at 1.
  m.clipsGamePlay = {SoundClip(bank, clip::kLevelMusic), SoundClip(bank, clip::kBossMusic)};
}

#if defined(__EMSCRIPTEN__)
// Spreads the work so that a frame bears the cost of one clip, and ends when RenderNext returns
// false. The bank is taken by value: the coroutine keeps its own shared_ptr across the waits,
// whereas a reference would dangle once AddAudioServices returned.
engine::Routine RenderOneClipAFrame(std::shared_ptr<SoundBank> bank) {
  while (bank->RenderNext()) co_await engine::NextFrame{};
}
#endif

void AddAudioServices(engine::App& app) {
  // One of the two managers is enough to stop here, so a lone one does not get its partner added.
  if (!app.FindObjectsOfType<SoundManager>().empty() || !app.FindObjectsOfType<MusicManager>().empty()) return;
  auto bank = MakeGameSoundBank();

  auto* soundObject = app.CreateObject("SoundManager");
  auto* sounds = soundObject->AddComponent<SoundManager>();
  // Separate sources let footsteps and the titan's charge start and stop without cutting the other
  // effects.
  sounds->audioFX = AddSource(app, *soundObject, "Effects");
  sounds->audioFX1 = AddSource(app, *soundObject, "Footsteps");
  sounds->audioFX2 = AddSource(app, *soundObject, "TitanCharge");
  AssignClips(*sounds, bank);
  app.DontDestroyOnLoad(*soundObject);

  auto* musicObject = app.CreateObject("MusicManager");
  auto* music = musicObject->AddComponent<MusicManager>();
  music->audioBG = {AddSource(app, *musicObject, "MenuMusic"), AddSource(app, *musicObject, "LevelMusic")};
  AssignClips(*music, bank);
  app.DontDestroyOnLoad(*musicObject);

  // The else takes just the one statement that the preprocessor leaves below it; a second one
  // would need braces. In the browser the routine runs on the sound manager, whose object survives
  // scene loads, so a scene change does not end the rendering.
  if (!PlaysToADevice(app))
    bank->KeepLengthsOnly();
  else
#if defined(__EMSCRIPTEN__)
    sounds->StartRoutine("RenderClips", RenderOneClipAFrame(bank));  // a page has no threads
#else
    bank->RenderInBackground();
#endif
  engine::LogStartupStep("audio services");
}

}  // namespace inkblade
