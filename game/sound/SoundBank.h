#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace inkblade {

// The game's clips by name, each rendered once: on first use, or ahead of it by one background
// worker so the loading screen hides the cost (where there are no threads, as in a browser, one
// clip a frame through RenderNext). Get may be called from any thread; a clip the worker is
// rendering is waited for, not rendered twice.
class SoundBank {
 public:
  using Render = std::function<engine::ClipPtr()>;

  SoundBank() = default;
  ~SoundBank();  // stops the worker after the clip it is on
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Only before RenderInBackground. A name already present is replaced. `standIn`, if given,
  // makes the clip's length-only stand-in without rendering it (see KeepLengthsOnly).
  void Add(std::string name, Render render, Render standIn = nullptr);
  bool Has(std::string_view name) const { return index_.count(std::string(name)) != 0; }
  // Null for an unknown name.
  engine::ClipPtr Get(std::string_view name);
  std::vector<std::string> Names() const;
#if !defined(__EMSCRIPTEN__)
  // Renders every clip not asked for yet, in the order added, on one worker thread.
  void RenderInBackground();
#endif
  // Renders the first clip, in the order added, that nobody has asked for yet. False when there
  // was none left.
  bool RenderNext();
  // From now on a rendered clip keeps only its length (a stand-in, see AudioClip): for a mixer
  // that never mixes a sample.
  void KeepLengthsOnly() { lengthsOnly_ = true; }
  int renderedCount() const;

 private:
  struct Slot {
    std::string name;
    Render render;
    Render standIn;
    engine::ClipPtr clip;
    bool busy = false;
  };
  engine::ClipPtr Obtain(Slot& slot);

  std::vector<Slot> slots_;
  std::unordered_map<std::string, size_t> index_;
  mutable std::mutex mutex_;
  std::condition_variable done_;
  bool lengthsOnly_ = false;
#if !defined(__EMSCRIPTEN__)
  std::jthread worker_;
#endif
};

// A clip field of the sound managers: a clip in hand, or a name in a bank resolved when played.
class SoundClip {
 public:
  SoundClip() = default;
  SoundClip(engine::ClipPtr clip) : clip_(std::move(clip)) {}  // NOLINT: tests hand clips in directly
  SoundClip(std::shared_ptr<SoundBank> bank, std::string name) : bank_(std::move(bank)), name_(std::move(name)) {}

  engine::ClipPtr Get() const { return clip_ ? clip_ : (bank_ ? bank_->Get(name_) : nullptr); }
  bool empty() const { return !clip_ && !bank_; }

 private:
  engine::ClipPtr clip_;
  std::shared_ptr<SoundBank> bank_;
  std::string name_;
};

}  // namespace inkblade
