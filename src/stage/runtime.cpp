/*
 * Drives a game on a virtual clock: advance moves it to a target time, and frame ticks, timers and
 * tweens run on the way. The constructor books the first frame tick, and each tick books the next
 * before it steps the timelines below the stage's root. Clips are made from a symbol library
 * joined with a registry of classes, whose pending set-up runs before the class is looked up.
 * Stores opened here report their flushes back, so that one listener hears when saving breaks and
 * when it recovers.
 */
#include "stage/runtime.hpp"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "stage/vector_art.hpp"

namespace stage {

Runtime::Runtime(RuntimeOptions options, Library library)
    : options_(std::move(options)),
      library_(std::move(library)),
      tweens_(clock_),
      sound_(clock_),
      random_(options_.seed) {
  // A stage of no size divides the screen by zero, and a pace below one
  // frame a second never steps a timeline.
  const StageFormat& f = options_.format;
  // Written as a negated "all good" test so that a NaN, which fails every comparison, is refused
  // too.
  if (!(f.width > 0 && f.height > 0 && f.frameRate >= 1))
    throw std::invalid_argument("the stage needs a size and at least one frame a second");
  stage_ = std::make_unique<Stage>(*this);
  sound_.setSoundDir((options_.assetDir / "sound").string());
  scheduleFrameTick();
}

Runtime::~Runtime() = default;

void Runtime::registerClass(const std::string& name, Factory factory, Prepare prepare) {
  classes_[name] = std::move(factory);
  // Registering a name again replaces its set-up as well: without a new one, the old class's
  // pending set-up is forgotten.
  if (prepare) unprepared_[name] = std::move(prepare);
  else unprepared_.erase(name);
}

bool Runtime::prepareClass(std::string_view name) {
  auto it = unprepared_.find(name);
  if (it == unprepared_.end()) return false;
  // Taken out first: the set-up may register classes, and runs only once
  // even if it throws.
  Prepare prepare = std::move(it->second);
  unprepared_.erase(it);
  prepare();
  return true;
}

bool Runtime::prepareNextClass() {
  if (unprepared_.empty()) return false;
  const std::string name = unprepared_.begin()->first;
  return prepareClass(name);
}

bool Runtime::hasClass(std::string_view name) const { return classes_.find(name) != classes_.end(); }

namespace {
void startTree(Runtime& rt, Clip& c) { rt.start(c); }
}  // namespace

std::shared_ptr<Clip> Runtime::create(std::string_view name) {
  auto sym = library_.find(name);
  // Comes before the class lookup, because the set-up may itself register or replace the class of
  // this name.
  prepareClass(name);
  auto cls = classes_.find(name);
  if (!sym && cls == classes_.end()) return nullptr;
  auto clip = cls != classes_.end() ? cls->second() : std::make_shared<Clip>();
  clip->attach(*this, sym);
  startTree(*this, *clip);
  return clip;
}

std::shared_ptr<Clip> Runtime::instantiate(const Placement& p) {
  std::shared_ptr<Clip> c;
  switch (p.kind) {
    case PlacementKind::Symbol: {
      // Its symbol is attached by the parent once the clip is linked.
      prepareClass(p.symbolName);
      auto cls = classes_.find(p.symbolName);
      c = cls != classes_.end() ? cls->second() : std::make_shared<Clip>();
      c->attach(*this, nullptr);
      return c;
    }
    case PlacementKind::Graphic:
      c = std::make_shared<Clip>();
      c->attach(*this, nullptr);
      c->setContent(GraphicContent{p.art});
      return c;
    case PlacementKind::Text:
      c = std::make_shared<Clip>();
      c->attach(*this, nullptr);
      c->setContent(TextContent{p.textStyle, p.text});
      return c;
    case PlacementKind::HitArea:
      c = std::make_shared<Clip>();
      c->attach(*this, nullptr);
      c->setContent(HitAreaContent{p.hitW, p.hitH});
      return c;
  }
  return c;
}

namespace {
void advanceTimelines(Clip& c) {
  auto kids = c.children();  // timelines may rebuild the list
  // Children step before their parent, so clips that the parent's new frame places are not stepped
  // in the same tick.
  for (auto& k : kids) advanceTimelines(*k);
  c.advanceTimeline();
}
}  // namespace

void Runtime::scheduleFrameTick() {
  ++frameIndex_;
  // Worked out from the frame's index rather than by adding a rounded period, so rounding never
  // builds up: at 30 frames a second the ticks fall at 33333, 66666 and 100000 microseconds.
  Micros due = static_cast<Micros>(frameIndex_ * 1000000ULL / static_cast<std::uint64_t>(format().frameRate));
  double delayMs = static_cast<double>(due - clock_.now()) / 1000.0;
  frameTick_ = clock_.setTimeout(delayMs, [this] {
    scheduleFrameTick();
    advanceTimelines(*stage_->root());
  });
}

void Runtime::advance(double ms) {
  Micros target = clock_.now() + msToMicros(ms);
  clock_.advanceTo(target, [this](Micros t) { tweens_.update(t); });
  // Covers the target instant itself, whether or not the clock called back for it.
  tweens_.update(target);
}

void Runtime::settle() {
  advance(0);
}

namespace {
bool anyPlaying(const Clip& c) {
  if (c.playing() && c.totalFrames() > 1) return true;
  for (const auto& k : c.children())
    if (anyPlaying(*k)) return true;
  return false;
}
}  // namespace

double Runtime::msUntilDue() const {
  if (tweens_.anyShown({0, 0, format().width, format().height})) return 0;
  // The frame tick is always pending, so it counts only while some clip with more than one frame
  // plays; otherwise a still screen would wake the front end at every frame.
  Micros next = anyPlaying(*stage_->root()) ? clock_.nextDue() : clock_.nextDueExcept(frameTick_);
  if (next < 0) return -1;
  return std::max(0.0, static_cast<double>(next - clock_.now()) / 1000.0);
}

void Runtime::openLink(const std::string& url) {
  record_.urls.push_back(url);
  if (links_) links_->open(url);
}

void Runtime::requestExit() { record_.exited = true; }

void Runtime::backKey() {
  KeyEvent e{"back"};
  // Iterates over a copy, as a handler may register others. Every handler is called, even after
  // one has cancelled the exit.
  auto handlers = keyHandlers_;
  for (auto& [k, h] : handlers) h(e);
  if (!e.defaultPrevented) requestExit();
}

void Runtime::setActive(bool active) {
  auto handlers = activation_;
  for (auto& [k, h] : handlers) h(active);
}

std::string Runtime::processorArchitecture() const {
#if defined(__aarch64__) || defined(__arm__)
  return "ARM";
#elif defined(__x86_64__)
  return "x86_64";
#else
  return "unknown";
#endif
}

void Runtime::warnOnce(const std::string& message) {
  if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
  warned_.push_back(message);
  std::cerr << "afterhours: warning: " << message << "\n";
}

Store Runtime::openStore(std::string_view name, StoreMerge merge) {
  StoreLink link;
  link.files = options_.storeFiles;
  link.merge = std::move(merge);
  // Tells the listener only when the set of failing stores turns empty or stops being so: if A
  // fails, then B, then A saves, then B, it hears NotSaved at the first step and SavedAgain at the
  // last. The callback holds `this`, so a store must not flush after the runtime is gone.
  link.onFlush = [this, key = std::string(name)](bool saved) {
    const bool wasWorking = failingStores_.empty();
    if (saved) failingStores_.erase(key);
    else failingStores_.insert(key);
    if (wasWorking != failingStores_.empty() && onStoreTrouble_)
      onStoreTrouble_(wasWorking ? StoreTrouble::NotSaved : StoreTrouble::SavedAgain);
  };
  if (options_.noDataDir) {
    // Passes a copy of the link, since its onFlush is still called below.
    Store store = Store::inMemory(name, link);
    // Nothing will be saved: say so now, not at the first flush.
    link.onFlush(false);
    return store;
  }
  Store store = Store::open(options_.dataDir, name, std::move(link));
  if (store.openFailed() && onStoreTrouble_) onStoreTrouble_(StoreTrouble::NotRead);
  return store;
}

}  // namespace stage
