// Frame cost of a busy fight in the real "GameScene": N enemies of every kind kept fighting the
// hero on a shipped level, about 1.5 coins per enemy lying about and some 200 hit sparks in the
// air, for several N in one run, with the quiet level (the hero standing, nobody near) as the
// baseline. Logic (the app's frame without drawing) and recording (the frame turned into draw
// lists, without rasterising) are timed apart, on fixed 1/60 s frames from a fixed seed.
//
//   bench_fight [--quick] [--enemies N,N...] [--level N] [--screenshot PNG] [--deadline S] [--no-software]
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/EngineSetup.h"
#include "app/RunOptions.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/CoinManager.h"
#include "game/core/GameManager.h"
#include "game/data/GameData.h"
#include "game/enemies/Coin.h"
#include "game/enemies/Enemy.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelControl.h"
#include "game/player/Player.h"
#include "game/scenes/GameScenes.h"

using namespace inkblade;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 20240611;
const char* const kKinds[] = {"Enemy/Zombie",   "Enemy/Piglet", "Enemy/Golem",
                              "Enemy/Enderman", "Enemy/Pigman", "Enemy/Creeper"};
constexpr float kEnemyHp = 30, kEnemyAtk = 6;  // the first level's figures: three or four blows
constexpr float kCoinsPerEnemy = 1.5f;
constexpr int kLiveParticles = 200;
constexpr int kSparksPerBurst = 12;                    // an enemy's hit burst
constexpr float kSpreadMin = 1.5f, kSpreadMax = 7.0f;  // enemies come in this far either side of the hero
constexpr int kAttackEvery = 15;                       // frames between the hero's swings (the game gates them)
constexpr int kTurnEvery = 72;                         // frames between turns to face the other side
constexpr float kHeroReserve = 1000;     // the hero's bar holds this many bars: no frame's blows can empty it
constexpr float kCliffClearance = 0.8f;  // spawns keep this far off the level's end faces

struct Options {
  bool quick = false;
  bool software = true;
  int level = 1;
  std::string screenshot;
  std::vector<int> counts;  // empty: the standard set
  double deadline = 0;      // seconds a fight may take before it is stopped; 0: the plan's
};

// "0,30,100" -> {0, 30, 100}; empty on anything else.
std::vector<int> ParseCounts(const char* text) {
  std::vector<int> out;
  for (const char* p = text; *p;) {
    char* end = nullptr;
    const long n = std::strtol(p, &end, 10);
    if (end == p || n < 0 || n > 100000 || (*end && *end != ',')) return {};
    out.push_back(static_cast<int>(n));
    p = *end ? end + 1 : end;
  }
  return out;
}

// Frames are timed in the thread's CPU time: other work on a shared machine does not inflate
// them, and on an idle core it is the frame's wall time (a headless frame never waits).
double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The render system's recording step, through the same public calls: the engine keeps its own
// recording private and only offers it together with rasterising (DrawFrame). The bench checks
// once per fight that its lists match the render system's triangle for triangle.
class FrameRecorder {
 public:
  engine::DrawList world, screen;

  void Record(engine::App& app, const engine::RenderSystem& render) {
    const auto* platform = app.GetSubsystem<engine::Platform>();
    const float feather = platform && platform->highQuality() ? 1.0f : 0.0f;
    world.Clear();
    screen.Clear();
    world.SetFeather(feather);
    screen.SetFeather(feather);
    const std::vector<engine::Camera*> cameras = app.FindObjectsOfType<engine::Camera>();
    const auto cam = std::find_if(cameras.begin(), cameras.end(), [](engine::Camera* c) { return c->enabled(); });
    if (cam != cameras.end()) {
      engine::Camera* camera = *cam;
      camera->pixelWidth = render.pixelWidth();
      camera->pixelHeight = render.pixelHeight();
      world.SetPixelsPerUnit(camera->pixelsPerUnit());
      std::vector<engine::Renderer*> renderers = app.FindObjectsOfType<engine::Renderer>();
      std::erase_if(renderers, [](engine::Renderer* r) { return !r->enabled(); });
      engine::RenderSystem::SortForDrawing(renderers);
      for (engine::Renderer* r : renderers) {
        const engine::Transform& t = r->transform();
        world.PushTransform(engine::Affine2D::TRS(t.position().xy(), t.rotation(), t.lossyScale().xy()));
        world.PushTint(r->color);
        r->Draw(world);
        world.PopTint();
        world.PopTransform();
      }
    }
    std::vector<engine::ScreenRenderer*> screens = app.FindObjectsOfType<engine::ScreenRenderer>();
    std::erase_if(screens, [](engine::ScreenRenderer* s) { return !s->enabled(); });
    std::stable_sort(screens.begin(), screens.end(),
                     [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
    screen.SetPixelsPerUnit(1);
    for (engine::ScreenRenderer* s : screens) s->DrawScreen(screen, render.pixelWidth(), render.pixelHeight());
  }
  size_t triangles() const { return world.triangleCount() + screen.triangleCount(); }
};

// One headless game as `inkblade --headless --level L --scene GameScene` builds it, and the
// hand that keeps its fight going from outside: enemies, coins and sparks topped up between
// frames, the hero kept alive, swinging and turning.
class Fight {
 public:
  engine::App app;
  engine::RenderSystem* render = nullptr;
  Player* hero = nullptr;
  LevelControl* level = nullptr;

  Fight(const Options& o, int enemies) : enemies_(enemies), random_(kSeed + static_cast<unsigned>(enemies)) {
    CoinManager::SetCoin(0);  // the wallet outlives an App
    app.SetAssetsDir(INKBLADE_SOURCE_ASSETS);
    app.random().Seed(kSeed);
    app::RunOptions run;
    run.headless = true;
    render = &app::SetUpEngine(app, run);
    RegisterScenes(app);
    if (auto error = LoadGameData(app)) Fail("bad game data: " + error->ToString());
    GameManager::WriteFirstOpenDefaults(app.prefs());
    GamePlayManager::ChooseLevel(app.prefs(), o.level);
    app.LoadSceneNow("GameScene");
    app.RunFrame(kFrame);  // the manager makes the level and puts the hero at its start
    hero = app.FindObjectOfType<Player>();
    level = app.FindObjectOfType<LevelControl>();
    if (!hero || !level) Fail("the fight scene has no hero or no level");
    ground_ = hero->transform().position();
    hero->totalHp *= kHeroReserve;
    hero->Healing();
    // The level's end faces: an enemy dropped into the rock would fight from inside it.
    for (const char* name : {"CliffLeft", "CliffRight"})
      if (engine::GameObject* cliff = app.Find(name)) {
        const float x = cliff->transform().position().x;
        if (x < ground_.x)
          minX_ = x + 1.5f + kCliffClearance;  // the rock is 3 units wide
        else
          maxX_ = x - 1.5f - kCliffClearance;
      }
  }

  // Between frames, never timed.
  void Drive() {
    ++driven_;
    if (enemies_ == 0) return;
    if (hero->isDie) ++heroDownFrames_;
    hero->Healing();  // the bar and the HUD full again: the fight goes on
    const long frame = app.time().frameCount;
    if (frame % kTurnEvery == 0 && hero->isCanControl) hero->FlipPlayer();
    if (frame % kAttackEvery == 0) {
      const bool ready = hero->isEndAnim;
      hero->Attack();
      swings_ += ready && !hero->isEndAnim;  // a swing the game let start
      ++tries_;
    }
    kills_ += static_cast<long>(std::erase_if(fighters_, [](const engine::Ref<Enemy>& e) { return !e || e->isdie; }));
    while (static_cast<int>(fighters_.size()) < enemies_) SpawnEnemy();
    // Coins the game drops itself (a blown Creeper's) count too; picked-up ones no longer lie about.
    coinsLying_ = 0;
    for (const Coin* c : app.FindObjectsOfType<Coin>()) coinsLying_ += !c->isGetCoinForTest();
    for (const auto wanted = std::lround(kCoinsPerEnemy * static_cast<float>(enemies_)); coinsLying_ < wanted;
         ++coinsLying_)
      DropCoin();
    KeepSparksFlying();
  }

  // What the fight looked like while it was measured, for the log.
  void ResetTallies() {
    driven_ = particleSum_ = kills_ = heroDownFrames_ = swings_ = tries_ = 0;
    measuredFrom_ = app.time().time;
  }
  std::string Tallies() const {
    char text[400];
    std::snprintf(text, sizeof text,
                  "%.2f s warm-up, %ld frames measured; the hero swung %ld times in %ld tries; %ld enemies killed, "
                  "%ld coins lying, "
                  "%.0f particles live on average, hero at x %.1f, %ld frames with the hero down",
                  measuredFrom_, driven_, swings_, tries_, kills_, coinsLying_,
                  driven_ ? static_cast<double>(particleSum_) / static_cast<double>(driven_) : 0.0,
                  hero->transform().position().x, heroDownFrames_);
    return text;
  }

  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "bench_fight: %s\n", why.c_str());
    std::exit(1);
  }

 private:
  float Side() { return random_.Value() < 0.5f ? -1.0f : 1.0f; }
  Enemy& RandomFighter() {
    return *fighters_[static_cast<size_t>(random_.Range(0, static_cast<int>(fighters_.size())))];
  }

  // As the level's spawner does it: the kind's template under the level, then its figures.
  void SpawnEnemy() {
    const char* kind = kKinds[spawned_++ % std::size(kKinds)];
    engine::TemplatePtr t = app.resources().Load(kind);
    if (!t) Fail(std::string("no enemy template at ") + kind);
    const float hx = hero->transform().position().x, d = random_.Range(kSpreadMin, kSpreadMax);
    float x = hx + Side() * d;
    if (x < minX_ || x > maxX_) x = 2 * hx - x;  // no room on that side: the other side
    engine::GameObject* obj = app.Instantiate(*t, {x, ground_.y + 0.5f, 0}, &level->transform());
    auto* e = obj->GetComponent<Enemy>();
    if (!e) e = obj->GetComponentInChildren<Enemy>(true);
    if (!e) Fail(std::string(kind) + " has no enemy on it");
    e->target = &hero->gameObject();
    e->hp = e->starthp = kEnemyHp;
    e->atk = e->startatk = kEnemyAtk;
    e->speed = 2;
    e->speedAtk = 1;
    level->AddEnemy(e);
    fighters_.emplace_back(e);
  }

  // As a dying enemy drops them: the coin template at an enemy's feet, flung up from there.
  void DropCoin() {
    const Enemy& from = RandomFighter();
    engine::TemplatePtr t = from.coinPfb ? from.coinPfb : app.resources().Load("Enemy/Coin");
    if (!t) Fail("no coin template");
    engine::GameObject* obj = app.Instantiate(*t, from.transform().position(), nullptr);
    if (!obj->GetComponent<Coin>()) Fail("the coin template has no coin on it");
  }

  // The enemies' own hit sparks, burst on random enemies (as their hits set them off) until
  // about kLiveParticles are in the air again.
  void KeepSparksFlying() {
    int live = hero->parHurt ? hero->parHurt->particleCount() : 0;
    for (const auto& e : fighters_) live += e->parHit ? e->parHit->particleCount() : 0;
    particleSum_ += live;
    for (int tries = 0; live < kLiveParticles && tries < 16; ++tries) {
      engine::ParticleSystem* sparks = RandomFighter().parHit.Get();
      if (!sparks) continue;
      const int before = sparks->particleCount();
      sparks->Emit(kSparksPerBurst);
      live += sparks->particleCount() - before;
    }
  }

  int enemies_;
  engine::Random random_;
  engine::Vector3 ground_;
  float minX_ = -1e9f, maxX_ = 1e9f;
  std::vector<engine::Ref<Enemy>> fighters_;
  size_t spawned_ = 0;
  long driven_ = 0, particleSum_ = 0, kills_ = 0, heroDownFrames_ = 0, swings_ = 0, tries_ = 0, coinsLying_ = 0;
  double measuredFrom_ = 0;
};

// ---- measuring, one fight per child process ----
// A fight runs in a child of its own, so no fight inherits another's heap or leftovers, and a
// frame that takes minutes (the largest N, for now) cannot hold the whole run up: the parent
// stops a child at its deadline and reports what came back, the unfinished frame as a lower bound.

enum class SampleKind : std::uint8_t { Warm, Measured, FrameStarted };

// A frame's figures, or the news that a frame has started (so a cut-off frame is timed from
// its start, not from the top-ups before it).
struct FrameSample {
  double logic, record;  // microseconds (the software run puts its whole frame in logic)
  std::uint64_t triangles, objects;
  SampleKind kind;
};

struct Plan {
  int warmup, frames;
  double warmupSeconds, measureSeconds;  // warming up or measuring stops early past this wall time
  double deadlineSeconds;                // the child is stopped past this
};

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

class SampleSink {
 public:
  explicit SampleSink(int fd) : fd_(fd) {}
  void Started(size_t objects) { Send({0, 0, 0, objects, SampleKind::FrameStarted}); }
  void Send(const FrameSample& s) {
    if (write(fd_, &s, sizeof s) != static_cast<ssize_t>(sizeof s)) Fight::Fail("lost the pipe to the parent");
  }

 private:
  int fd_;
};

// Warms up, then measures; `frame` runs one frame and returns its timings.
template <class OneFrame>
void RunFrames(Fight& fight, const Plan& plan, SampleSink& sink, OneFrame frame) {
  const Clock::time_point started = Clock::now();
  Clock::time_point measuring{};
  for (int warm = 0, frames = 0; frames < plan.frames;) {
    const bool measured = warm >= plan.warmup || SecondsSince(started) > plan.warmupSeconds;
    if (measured && frames == 0) {
      fight.ResetTallies();
      measuring = Clock::now();
    }
    fight.Drive();
    sink.Started(fight.app.objectCount());
    FrameSample s = frame();
    s.objects = fight.app.objectCount();
    s.kind = measured ? SampleKind::Measured : SampleKind::Warm;
    sink.Send(s);
    if (!measured) {
      ++warm;
      continue;
    }
    ++frames;
    if (SecondsSince(measuring) > plan.measureSeconds) break;
  }
}

// The child's side of one N: logic and recording timed apart on every frame. The bench's
// recording is checked against the render system's own on the last frame, so the two cannot
// drift apart unnoticed.
void MeasureFight(const Options& o, int enemies, const Plan& plan, SampleSink& sink) {
  Fight fight(o, enemies);
  FrameRecorder recorder;
  RunFrames(fight, plan, sink, [&] {
    const double t0 = CpuMicros();
    fight.app.RunFrame(kFrame);
    const double t1 = CpuMicros();
    recorder.Record(fight.app, *fight.render);
    return FrameSample{t1 - t0, CpuMicros() - t1, recorder.triangles(), 0, {}};
  });
  fight.render->DrawFrame(fight.app);
  const size_t engineTriangles = fight.render->worldList().triangleCount() + fight.render->screenList().triangleCount();
  if (engineTriangles != recorder.triangles())
    Fight::Fail("the bench's recording (" + std::to_string(recorder.triangles()) +
                " triangles) differs from the render system's (" + std::to_string(engineTriangles) + ")");
  if (enemies == 30 && !o.screenshot.empty() && !fight.render->SaveScreenshot(o.screenshot))
    Fight::Fail("cannot save " + o.screenshot);
  std::fprintf(stderr, "  (enemies=%d: %s)\n", enemies, fight.Tallies().c_str());
}

// A whole busy frame (logic, recording and rasterising at 1280x720) on SDL's software renderer.
void MeasureSoftwareFrame(const Options& o, const Plan& plan, SampleSink& sink) {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  Fight fight(o, 30);
  engine::RenderSystem& render = *fight.render;
  if (render.rendererName() != "software" || render.pixelWidth() != 1280 || render.pixelHeight() != 720) {
    std::fprintf(stderr, "  (no software frame: the renderer is %s at %dx%d)\n", render.rendererName().c_str(),
                 render.pixelWidth(), render.pixelHeight());
    return;  // no samples: the line is left out
  }
  RunFrames(fight, plan, sink, [&] {
    const double t0 = CpuMicros();
    fight.app.RunFrame(kFrame);
    render.DrawFrame(fight.app);
    return FrameSample{CpuMicros() - t0, 0, render.stats().triangles, 0, {}};
  });
}

struct Collected {
  std::vector<FrameSample> samples;
  bool timedOut = false;
  double inFlightUs = 0;                     // the frame under way when the child was stopped
  std::uint64_t triangles = 0, objects = 0;  // of the last frame heard of
  bool failed = false;
};

// Runs `body` in a child and gathers its samples until it ends or its deadline passes.
template <class Body>
Collected RunInChild(double deadlineSeconds, Body body) {
  Collected out;
  int fds[2];
  if (pipe(fds) != 0) Fight::Fail("no pipe");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) Fight::Fail("no fork");
  if (child == 0) {
    close(fds[0]);
    SampleSink sink(fds[1]);
    body(sink);
    std::fflush(nullptr);
    _exit(0);
  }
  close(fds[1]);
  const Clock::time_point started = Clock::now();
  Clock::time_point frameStart{};
  bool inFrame = false;
  for (;;) {
    const double left = deadlineSeconds - SecondsSince(started);
    pollfd p{fds[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, static_cast<int>(left * 1000) + 1) == 0) {
      if (SecondsSince(started) < deadlineSeconds) continue;
      out.timedOut = true;
      if (inFrame) out.inFlightUs = SecondsSince(frameStart) * 1e6;
      kill(child, SIGKILL);
      break;
    }
    // Samples are written whole and are far smaller than the pipe's atomic size, so they also
    // arrive whole.
    FrameSample s;
    if (read(fds[0], &s, sizeof s) != static_cast<ssize_t>(sizeof s)) break;
    out.objects = s.objects;
    inFrame = s.kind == SampleKind::FrameStarted;
    if (inFrame) {
      frameStart = Clock::now();
      continue;
    }
    out.triangles = s.triangles;
    out.samples.push_back(s);
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  out.failed = !out.timedOut && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return out;
}

struct Stats {
  double mean = 0, p50 = 0, p99 = 0;
};

// Percentiles by nearest rank.
Stats Summarise(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  auto at = [&](double q) {
    return v[std::max<size_t>(1, static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())))) - 1];
  };
  double sum = 0;
  for (double x : v) sum += x;
  return {sum / static_cast<double>(v.size()), at(0.5), at(0.99)};
}

// The measured frames, or the warm-up's when the child never got past it.
std::vector<FrameSample> Usable(const Collected& c) {
  std::vector<FrameSample> v;
  for (const FrameSample& s : c.samples)
    if (s.kind == SampleKind::Measured) v.push_back(s);
  return v.empty() ? c.samples : v;
}

// Prints the line for one N; false when the child failed. A frame cut off at the deadline
// counts as a logic frame of at least the time it had run, and the line says so.
bool ReportFight(int enemies, const Collected& c, double deadline) {
  std::vector<double> logic, record;
  size_t measured = 0;
  for (const FrameSample& s : Usable(c)) {
    logic.push_back(s.logic);
    record.push_back(s.record);
    measured += s.kind == SampleKind::Measured;
  }
  if (c.timedOut && c.inFlightUs > 0) logic.push_back(c.inFlightUs);
  const Stats l = Summarise(logic), r = Summarise(record);
  std::printf(
      "enemies=%d logic_mean_us=%.1f logic_p50_us=%.1f logic_p99_us=%.1f record_mean_us=%.1f record_p99_us=%.1f "
      "triangles=%llu objects=%llu",
      enemies, l.mean, l.p50, l.p99, r.mean, r.p99, static_cast<unsigned long long>(c.triangles),
      static_cast<unsigned long long>(c.objects));
  if (c.timedOut) std::printf(" timed_out_after_s=%.0f measured_frames=%zu", deadline, measured);
  std::printf("\n");
  std::fflush(stdout);
  if (c.failed) std::fprintf(stderr, "bench_fight: the fight with %d enemies failed\n", enemies);
  return !c.failed;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--quick") == 0)
      o.quick = true;
    else if (std::strcmp(argv[i], "--no-software") == 0)
      o.software = false;
    else if (std::strcmp(argv[i], "--level") == 0 && hasValue)
      o.level = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue)
      o.screenshot = argv[++i];
    else if (std::strcmp(argv[i], "--deadline") == 0 && hasValue && (o.deadline = std::atof(argv[++i])) > 0)
      continue;
    else if (std::strcmp(argv[i], "--enemies") == 0 && hasValue && !(o.counts = ParseCounts(argv[++i])).empty())
      continue;
    else {
      std::fprintf(stderr,
                   "usage: bench_fight [--quick] [--enemies N,N...] [--level N] [--screenshot PNG] [--deadline S] "
                   "[--no-software]\n");
      return false;
    }
  }
  return o.level >= 1;
}

Plan PlanFor(const Options& o, int enemies) {
  // A second of warm-up and ten of fight; the largest N gets what fits in the run.
  Plan p = o.quick ? Plan{10, 10, 5, 5, 20} : enemies >= 1000 ? Plan{60, 600, 8, 8, 20} : Plan{60, 600, 10, 25, 45};
  if (o.deadline > 0) p.deadlineSeconds = o.deadline;
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) return 2;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::SetLogLevel(engine::LogLevel::Warn);

  std::vector<int> counts = o.quick ? std::vector<int>{0, 10, 30, 100} : std::vector<int>{0, 10, 30, 100, 1000};
  if (!o.counts.empty()) counts = o.counts;
  bool ok = true;
  for (int n : counts) {
    const Plan plan = PlanFor(o, n);
    ok &= ReportFight(n, RunInChild(plan.deadlineSeconds, [&](SampleSink& sink) { MeasureFight(o, n, plan, sink); }),
                      plan.deadlineSeconds);
  }
  if (o.software) {
    const Plan plan = o.quick ? Plan{10, 5, 5, 5, 20} : Plan{30, 30, 5, 8, 20};
    const Collected c =
        RunInChild(plan.deadlineSeconds, [&](SampleSink& sink) { MeasureSoftwareFrame(o, plan, sink); });
    std::vector<double> total;
    for (const FrameSample& s : Usable(c)) total.push_back(s.logic);
    ok &= !c.failed;
    if (!total.empty())
      std::printf("software_frame_ms=%.2f%s\n", Summarise(total).mean / 1000, c.timedOut ? " timed_out=1" : "");
  }
  return ok ? 0 : 1;
}
