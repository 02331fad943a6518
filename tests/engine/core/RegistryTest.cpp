#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/App.h"
#include "support/FrameDriver.h"

using engine::App;
using engine::Component;
using engine::GameObject;
using engine::Ref;
using inkblade::test::kFrame;

namespace {

// A small type tree: lookups by a base, by a leaf, by a side interface reached by cross-cast.
struct Marker {
  virtual ~Marker() = default;
};
struct Plain : Component {};
struct Updater : Plain {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnUpdate() override { log->push_back(tag + ":update"); }
};
struct Hidden : Component, Marker {
  std::vector<std::string>* log = nullptr;
  std::string tag;

 private:  // hooks the App cannot name must still run
  void OnLateUpdate() override { log->push_back(tag + ":late"); }
};
struct Inherits : Updater {};  // the hook comes from its base

// What a full scan in creation order finds, as lookups did before they were indexed.
template <class T>
std::vector<T*> Scan(const std::vector<Ref<Component>>& made, const std::vector<Ref<Component>>& gone) {
  std::vector<T*> out;
  for (const auto& r : made) {
    Component* c = r.Get();
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    if (std::any_of(gone.begin(), gone.end(), [&](const auto& g) { return g.Get() == c; })) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

// Find as it scanned before: the active scene's objects in order, then the persistent ones.
GameObject* ScanByName(App& app, std::string_view name) {
  for (engine::Scene* scene : {&app.activeScene(), &app.persistentScene()})
    for (auto& o : scene->objects())
      if (o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

constexpr const char* kNames[] = {"a", "b", "c"};

struct Model {
  App app;
  std::mt19937 rng{7};
  std::vector<Ref<Component>> made;  // every component, in creation order
  std::vector<Ref<Component>> gone;  // destroyed one by one, still live until the frame ends
  std::vector<Ref<GameObject>> objects;

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  GameObject* AnyObject() {
    std::erase_if(objects, [](const auto& o) { return !o; });
    return objects.empty() ? nullptr : objects[Pick(int(objects.size()))].Get();
  }
  void Make(std::vector<std::string>& log) {
    GameObject* parent = Pick(3) == 0 ? AnyObject() : nullptr;
    GameObject* o = app.CreateObject(kNames[Pick(3)], parent ? &parent->transform() : nullptr);
    objects.emplace_back(o);
    for (int i = 0, n = 1 + Pick(3); i < n; ++i) {
      Component* c = nullptr;
      switch (Pick(4)) {
        case 0:
          c = o->AddComponent<Plain>();
          break;
        case 1:
          c = o->AddComponent<Updater>();
          static_cast<Updater*>(c)->log = &log;
          break;
        case 2:
          c = o->AddComponent<Hidden>();
          static_cast<Hidden*>(c)->log = &log;
          break;
        default:
          c = o->AddComponent<Inherits>();
          static_cast<Inherits*>(c)->log = &log;
          break;
      }
      made.emplace_back(c);
    }
  }
  void Step(std::vector<std::string>& log) {
    switch (Pick(9)) {
      case 0:
      case 1:
        Make(log);
        break;
      case 2:
        if (GameObject* o = AnyObject()) app.Destroy(o);
        break;
      case 3:
        if (GameObject* o = AnyObject(); o && !o->components().empty()) {
          Component* c = o->components()[Pick(int(o->components().size()))].get();
          gone.emplace_back(c);
          app.Destroy(c);
        }
        break;
      case 4:
      case 5:
        if (GameObject* o = AnyObject()) o->SetActive(!o->activeSelf());
        break;
      case 6:
        if (GameObject* o = AnyObject()) app.DontDestroyOnLoad(*o);
        break;
      case 7:
        if (GameObject* o = AnyObject()) o->name = kNames[Pick(3)];
        break;
      default:
        app.RunFrame(kFrame);
        break;
    }
    std::erase_if(gone, [](const auto& g) { return !g; });
  }
};

// Random creation, destruction (whole objects and single components), activation, renames,
// moves to the persistent scene, scene loads and frames; lookups by type asked from the start
// and first asked late, and lookups by name, must find exactly what a scan finds, in the same
// order, after every step.
TEST(RegistryTest, LookupsMatchAFullScanThroughRandomLifecycles) {
  std::vector<std::string> log;
  Model m;
  m.app.RegisterScene("Next", [&](App&) { m.Make(log); });
  for (int step = 0; step < 1500; ++step) {
    if (step % 400 == 399) m.app.LoadScene("Next");
    m.Step(log);
    ASSERT_EQ(m.app.FindObjectsOfType<Plain>(), Scan<Plain>(m.made, m.gone)) << "step " << step;
    ASSERT_EQ(m.app.FindObjectsOfType<Marker>(), Scan<Marker>(m.made, m.gone)) << "step " << step;
    for (const char* name : kNames) ASSERT_EQ(m.app.Find(name), ScanByName(m.app, name)) << name << " step " << step;
    if (step < 300) continue;  // these types are first looked up with hundreds of objects about
    ASSERT_EQ(m.app.FindObjectsOfType<Updater>(), Scan<Updater>(m.made, m.gone)) << "step " << step;
    ASSERT_EQ(m.app.FindObjectsOfType<Component>(), Scan<Component>(m.made, m.gone)) << "step " << step;
    auto hidden = Scan<Hidden>(m.made, m.gone);
    ASSERT_EQ(m.app.FindObjectOfType<Hidden>(), hidden.empty() ? nullptr : hidden.front()) << "step " << step;
  }
  EXPECT_GT(m.made.size(), 300u);
}

TEST(RegistryTest, InactiveAndDestroyedLeaveLookupsAndComeBackInPlace) {
  App app;
  GameObject* a = app.CreateObject("a");
  GameObject* b = app.CreateObject("b");
  GameObject* child = app.CreateObject("child", &b->transform());
  auto* pa = a->AddComponent<Plain>();
  auto* pb = b->AddComponent<Plain>();
  auto* pc = child->AddComponent<Plain>();
  ASSERT_EQ(app.FindObjectsOfType<Plain>(), (std::vector<Plain*>{pa, pb, pc}));

  b->SetActive(false);  // takes its child along
  EXPECT_EQ(app.FindObjectsOfType<Plain>(), (std::vector<Plain*>{pa}));
  EXPECT_EQ(app.FindObjectOfType<Plain>(), pa);
  a->SetActive(false);
  EXPECT_EQ(app.FindObjectOfType<Plain>(), nullptr);
  EXPECT_EQ(app.FindObjectOfType<Plain>(true), pa);
  b->SetActive(true);
  a->SetActive(true);
  EXPECT_EQ(app.FindObjectsOfType<Plain>(), (std::vector<Plain*>{pa, pb, pc}));

  app.Destroy(pb);  // gone from lookups at once, freed at the end of the frame
  EXPECT_EQ(app.FindObjectsOfType<Plain>(), (std::vector<Plain*>{pa, pc}));
  app.RunFrame(kFrame);
  auto* late = b->AddComponent<Plain>();
  EXPECT_EQ(app.FindObjectsOfType<Plain>(), (std::vector<Plain*>{pa, pc, late}));
  app.Destroy(a);
  app.RunFrame(kFrame);
  EXPECT_EQ(app.FindObjectsOfType<Plain>(), (std::vector<Plain*>{pc, late}));
}

TEST(RegistryTest, SceneLoadKeepsOnlyPersistentObjectsThenTheNewScene) {
  App app;
  std::vector<Plain*> built;
  app.RegisterScene("S", [&](App& a) {
    built = {a.CreateObject("x")->AddComponent<Plain>(), a.CreateObject("y")->AddComponent<Plain>()};
  });
  auto* kept = app.CreateObject("kept")->AddComponent<Plain>();
  app.CreateObject("dropped")->AddComponent<Plain>();
  app.DontDestroyOnLoad(kept->gameObject());
  ASSERT_EQ(app.FindObjectsOfType<Plain>().size(), 2u);
  app.LoadSceneNow("S");
  EXPECT_EQ(app.FindObjectsOfType<Plain>(), (std::vector<Plain*>{kept, built[0], built[1]}));
  app.LoadScene("S");  // at the end of a frame, by which the lookup from the builder above is gone
  app.RunFrame(kFrame);
  EXPECT_EQ(app.FindObjectsOfType<Plain>(), (std::vector<Plain*>{kept, built[0], built[1]}));
}

TEST(RegistryTest, FindByNamePrefersTheActiveSceneThenListOrder) {
  App app;
  GameObject* kept = app.CreateObject("x");
  app.DontDestroyOnLoad(*kept);
  GameObject* first = app.CreateObject("x");
  GameObject* second = app.CreateObject("x");
  EXPECT_EQ(app.Find("x"), first);
  first->SetActive(false);
  EXPECT_EQ(app.Find("x"), second);
  second->name = "y";
  EXPECT_EQ(app.Find("x"), kept);
  EXPECT_EQ(app.Find("y"), second);
  first->SetActive(true);
  app.DontDestroyOnLoad(*first);  // now after `kept` in the persistent list
  EXPECT_EQ(app.Find("x"), kept);
  kept->name = std::string("z");
  EXPECT_EQ(app.Find("x"), first);
  app.Destroy(first);
  app.RunFrame(kFrame);
  EXPECT_EQ(app.Find("x"), nullptr);
  EXPECT_EQ(app.Find("z"), kept);
}

// Frame hooks go only to types that have them, yet in creation order across types, with the
// started/enabled rules: an object made mid-frame waits for the next frame's update, a
// component disabled mid-frame gets no late update, one asked to go still runs this frame.
struct Spawner : Updater {
  bool spawned = false;
  void OnUpdate() override {
    Updater::OnUpdate();
    if (spawned) return;
    spawned = true;
    auto* u = app().CreateObject("new")->AddComponent<Updater>();
    u->log = log;
    u->tag = "new";
  }
};

TEST(RegistryTest, FrameHooksRunInCreationOrderOnlyWhereOverridden) {
  std::vector<std::string> log;
  App app;
  auto add = [&]<class T>(const char* tag, T*) {
    auto* c = app.CreateObject(tag)->AddComponent<T>();
    c->log = &log;
    c->tag = tag;
    return c;
  };
  add("u1", static_cast<Updater*>(nullptr));
  auto* h = add("h", static_cast<Hidden*>(nullptr));
  app.CreateObject("plain")->AddComponent<Plain>();
  add("i", static_cast<Inherits*>(nullptr));
  add("s", static_cast<Spawner*>(nullptr));
  auto* u2 = add("u2", static_cast<Updater*>(nullptr));
  app.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"u1:update", "i:update", "s:update", "u2:update", "h:late"}));

  log.clear();
  app.Destroy(&u2->gameObject());
  h->SetEnabled(false);
  app.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"u1:update", "i:update", "s:update", "u2:update", "new:update"}));

  log.clear();
  h->SetEnabled(true);
  app.RunFrame(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"u1:update", "i:update", "s:update", "new:update", "h:late"}));
}

}  // namespace
