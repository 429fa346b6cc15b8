#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "stage/clip.hpp"
#include "stage/clock.hpp"
#include "stage/library.hpp"
#include "stage/services.hpp"
#include "stage/sound.hpp"
#include "stage/stage.hpp"
#include "stage/stage_format.hpp"
#include "stage/store.hpp"
#include "stage/tween.hpp"

namespace stage {

// What the outside world saw of the game: the headless front end and the
// automation protocol read it.
struct PlatformRecord {
  std::vector<std::string> urls;
  bool exited = false;
};

struct RuntimeOptions {
  std::filesystem::path assetDir;  // holds clips/, art/, fonts/, sound/
  std::filesystem::path dataDir;   // where stores live
  bool noDataDir = false;          // there is no folder for stores: they keep their values in memory only
  std::shared_ptr<StoreFiles> storeFiles;  // the file calls of stores; the system's when empty
  std::uint64_t seed = 1;
  bool headless = false;
  StageFormat format;  // the stage's size and the pace of its timelines
};

// The one object a game is written against: clock, display list, input,
// tweens, sound, store folder, links and the class registry. Clips reach it
// through `Clip::runtime()`; nothing of it is global.
class Runtime {
 public:
  using Factory = std::function<std::shared_ptr<Clip>()>;

  Runtime(RuntimeOptions options, Library library);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const RuntimeOptions& options() const { return options_; }
  const StageFormat& format() const { return options_.format; }
  Clock& clock() { return clock_; }
  Tweener& tweens() { return tweens_; }
  Stage& stage() { return *stage_; }
  const Library& library() const { return library_; }
  Sound& sound() { return sound_; }
  PlatformRecord& record() { return record_; }
  std::mt19937_64& random() { return random_; }

  // ---- classes
  // A class bound to a symbol name is made whenever that symbol is placed or
  // created by name; other symbols make plain clips.
  // `prepare`, if given, is the class's one-time set-up (tables it builds,
  // classes it registers in turn): run before the class is first made, or
  // earlier through prepareClass, so that a front end can move that work
  // out of the moment the class is wanted.
  using Prepare = std::function<void()>;
  void registerClass(const std::string& name, Factory factory, Prepare prepare = {});
  bool hasClass(std::string_view name) const;
  // Runs the one-time set-up of the class bound to `name` if it has one
  // that has not run yet; false when there was nothing to do.
  bool prepareClass(std::string_view name);
  // The first class (by name) whose set-up has not run yet, prepared;
  // false once every class is ready. One class a call, so that each call
  // is a bounded piece of work.
  bool prepareNextClass();
  // Makes the symbol `name` (with its class, if one is bound), builds its
  // first frame and runs init and the first entry action. Null when the
  // library has no such symbol and no class of that name exists.
  std::shared_ptr<Clip> create(std::string_view name);
  // The clip a timeline placement stands for, not yet bound to its symbol
  // (the parent does it once the clip is linked) nor started.
  std::shared_ptr<Clip> instantiate(const Placement& p);
  // init and first entry action of a clip made by `instantiate`.
  void start(Clip& c) { c.startTimeline(); }

  // ---- time
  // Moves virtual time forward by `ms`, running frames, timers and tweens.
  void advance(double ms);
  // Brings tweens and timelines to the current instant (front ends call it
  // before drawing).
  void settle();
  // How long a front end may sleep before anything is due: 0 while a tween
  // runs, the next timeline frame while a clip plays, otherwise the next
  // timer; a negative value when nothing at all is pending. The timeline
  // frames of a still screen change nothing, so they do not count.
  double msUntilDue() const;

  // ---- stores
  // The store `name` in the data folder, made with the options' file calls
  // and merged by `merge` with what another copy of the game saved. Opening
  // it and flushing it tell the store trouble listener what went wrong;
  // without a data folder, opening it says at once that it is not saved.
  Store openStore(std::string_view name, StoreMerge merge = {});
  enum class StoreTrouble {
    NotRead,     // a store's file was there but could not be used
    NotSaved,    // a flush failed while every store had saved
    SavedAgain,  // every store has saved again
  };
  void onStoreTrouble(std::function<void(StoreTrouble)> h) { onStoreTrouble_ = std::move(h); }
  bool savingWorks() const { return failingStores_.empty(); }

  // ---- links and services
  void setLinkOpener(LinkOpener* opener) { links_ = opener; }
  void openLink(const std::string& url);

  // ---- application
  void requestExit();
  bool exitRequested() const { return record_.exited; }
  struct KeyEvent {
    std::string key;  // "back"
    bool defaultPrevented = false;
    void preventDefault() { defaultPrevented = true; }
  };
  using KeyHandler = std::function<void(KeyEvent&)>;
  void onKey(std::string key, KeyHandler h) { keyHandlers_[std::move(key)] = std::move(h); }
  // The back key (Escape, the phone's back key); exits unless a handler cancels it.
  void backKey();
  // Focus of the whole application.
  void onActivation(std::string key, std::function<void(bool active)> h) { activation_[std::move(key)] = std::move(h); }
  void offActivation(const std::string& key) { activation_.erase(key); }
  void setActive(bool active);
  // Loaded and total bytes of the app, for the loading screen.
  std::uint64_t bytesLoaded() const { return bytesTotal_; }
  std::uint64_t bytesTotal() const { return bytesTotal_; }
  std::string processorArchitecture() const;

  // One-time diagnostics: printed on stderr once per distinct message.
  void warnOnce(const std::string& message);

 private:
  void scheduleFrameTick();

  RuntimeOptions options_;
  Library library_;
  Clock clock_;
  Tweener tweens_;
  std::unique_ptr<Stage> stage_;
  Sound sound_;
  PlatformRecord record_;
  std::mt19937_64 random_;
  std::map<std::string, Factory, std::less<>> classes_;
  std::map<std::string, Prepare, std::less<>> unprepared_;
  LinkOpener* links_ = nullptr;
  std::map<std::string, KeyHandler> keyHandlers_;
  std::map<std::string, std::function<void(bool)>> activation_;
  std::uint64_t frameIndex_ = 0;
  TimerId frameTick_;
  std::uint64_t bytesTotal_ = 1;
  std::vector<std::string> warned_;
  std::set<std::string, std::less<>> failingStores_;
  std::function<void(StoreTrouble)> onStoreTrouble_;
};

}  // namespace stage
