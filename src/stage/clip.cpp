/*
 * Keeps a tree of display nodes and plays their timelines. A frame change goes through enterFrame,
 * which stores the frame, brings the children in line with it, plays its sound and last runs its
 * scripts. Parents own their children by shared pointer; the way back up is a plain pointer,
 * cleared wherever a child is taken out. A clip with a symbol is attached first, which builds
 * frame 1 silently, and started afterwards, which runs init and then that frame's scripts. Setters
 * that change the picture end in markDirty.
 */
#include "stage/clip.hpp"

#include <algorithm>

#include "stage/library.hpp"
#include "stage/runtime.hpp"
#include "stage/vector_art.hpp"

namespace stage {

Clip::~Clip() {
  // Children that outlive this clip (held by a timer, a tween or a handler)
  // must not point at it any more.
  for (auto& c : children_) {
    c->parent_ = nullptr;
    c->placement_ = nullptr;
  }
}

// ---------------------------------------------------------------- tree

std::shared_ptr<Clip> Clip::child(std::string_view n) const {
  // Looks at direct children only; when names repeat, the one lowest in the list wins.
  for (auto& c : children_)
    if (c->name_ == n) return c;
  return nullptr;
}

// Takes one name off the path and lets the child resolve the rest. Slashes are skipped at each
// level, so "/a//b" finds the same clip as "a/b", and "a/" finds a itself.
std::shared_ptr<Clip> Clip::find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return std::const_pointer_cast<Clip>(shared_from_this());
  auto slash = path.find('/');
  auto head = path.substr(0, slash);
  auto c = child(head);
  if (!c || slash == std::string_view::npos) return c;
  return c->find(path.substr(slash + 1));
}

std::shared_ptr<Clip> Clip::at(std::string_view path) {
  if (auto c = find(path)) return c;
  if (runtime_) runtime_->warnOnce("no child '" + std::string(path) + "' in '" + name_ + "'");
  // A stand-in keeps the caller's step harmless instead of crashing the game.
  return std::make_shared<Clip>();
}

void Clip::addChild(std::shared_ptr<Clip> c) { addChildAt(std::move(c), children_.size()); }

void Clip::addChildAt(std::shared_ptr<Clip> c, std::size_t index) {
  if (!c || c.get() == this) return;
  // Leaving the old parent comes before the index is used, so the index counts in the list without
  // c. With children a, b, c, moving a to index 2 gives b, c, a.
  if (c->parent_) c->removeFromParent();
  c->placement_ = nullptr;  // now owned by code, not by a timeline
  c->parent_ = this;
  // Clamped only now because the removal above may have shortened this very list.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(c));
  markDirty();
}

void Clip::removeChild(const std::shared_ptr<Clip>& c) {
  auto it = std::find(children_.begin(), children_.end(), c);
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  children_.erase(it);
  markDirty();
}

void Clip::removeFromParent() {
  if (!parent_) return;
  // The parent's pointer may be the last one, so this copy keeps the clip alive until removeChild
  // has returned.
  auto self = shared_from_this();
  parent_->removeChild(self);
}

bool Clip::onDisplayList() const {
  // The topmost ancestor must be the stage's root, so a subtree that was taken off fails even
  // though its clips still have parents. The root itself passes.
  const Clip* c = this;
  while (c->parent_) c = c->parent_;
  return runtime_ && c == runtime_->stage().root().get();
}

bool Clip::onStage() const {
  // Only the visible flags count here: a clip with alpha 0 is still on stage.
  for (const Clip* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return onDisplayList();
}

// ---------------------------------------------------------------- timeline

int Clip::totalFrames() const { return symbol_ ? symbol_->frames : 1; }

std::string Clip::frameLabel() const {
  if (!symbol_) return {};
  auto it = symbol_->labels.find(frame_);
  return it == symbol_->labels.end() ? std::string() : it->second;
}

std::string Clip::currentLabel() const {
  if (!symbol_) return {};
  // upper_bound gives the first label after the frame, so the one before it is in force. With
  // labels on 1 and 10, frame 7 finds 10 and steps back to 1. Ahead of the first label the result
  // is empty.
  auto it = symbol_->labels.upper_bound(frame_);
  if (it == symbol_->labels.begin()) return {};
  return std::prev(it)->second;
}

int Clip::frameOfLabel(std::string_view label) const { return symbol_ ? symbol_->frameOfLabel(label) : 0; }

void Clip::gotoAndStop(int frame) {
  // Cleared before enterFrame, which then leaves out the frame's sound. Going to the frame the
  // clip is already on stops it but runs no script again.
  playing_ = false;
  if (frame < 1 || frame > totalFrames()) frame = std::clamp(frame, 1, totalFrames());
  if (frame != frame_) enterFrame(frame, false);
}

void Clip::gotoAndStop(std::string_view label) {
  int f = frameOfLabel(label);
  if (f == 0) {
    if (runtime_) runtime_->warnOnce("no label '" + std::string(label) + "' in '" + name_ + "'");
    // An unknown label still stops the clip, on the frame where it stands; gotoAndPlay leaves the
    // playing state as it was.
    playing_ = false;
    return;
  }
  gotoAndStop(f);
}

void Clip::gotoAndPlay(int frame) {
  // Set before enterFrame so that the frame's sound is heard and a stop() in the frame's script
  // has the last word.
  playing_ = true;
  frame = std::clamp(frame, 1, totalFrames());
  if (frame != frame_) enterFrame(frame, false);
}

void Clip::gotoAndPlay(std::string_view label) {
  int f = frameOfLabel(label);
  if (f == 0) {
    if (runtime_) runtime_->warnOnce("no label '" + std::string(label) + "' in '" + name_ + "'");
    return;
  }
  gotoAndPlay(f);
}

// Both steps also stop the clip, and neither wraps: on the last or first frame the target equals
// the current frame and nothing is entered.
void Clip::nextFrame() { gotoAndStop(std::min(frame_ + 1, totalFrames())); }
void Clip::prevFrame() { gotoAndStop(std::max(frame_ - 1, 1)); }

void Clip::addFrameScript(int frame, std::function<void()> script) {
  // Scripts for one frame add up and run in the order they were added. An empty function is
  // dropped, since calling it would throw.
  if (script) scripts_[frame].push_back(std::move(script));
}

void Clip::addFrameScript(std::string_view label, std::function<void()> script) {
  int f = frameOfLabel(label);
  if (f == 0) {
    if (runtime_) runtime_->warnOnce("no label '" + std::string(label) + "' for a frame script in '" + name_ + "'");
    return;
  }
  addFrameScript(f, std::move(script));
}

void Clip::advanceTimeline() {
  // A one-frame clip must not step, or it would enter frame 1 again at every tick and repeat its
  // scripts.
  if (!playing_ || totalFrames() <= 1) return;
  int next = frame_ >= totalFrames() ? 1 : frame_ + 1;
  enterFrame(next, true);
}

void Clip::enterFrame(int frame, bool fromTimeline) {
  int from = frame_;
  // The order matters: scripts read the new frame number and reach for children that live on it,
  // so both must be in place before runFrameScript.
  frame_ = frame;
  syncChildren(from, frame);
  markDirty();
  // A frame's sound belongs to the animation: a clip put straight onto the
  // frame (a state restored from saved flags) makes no sound.
  if ((fromTimeline || playing_) && symbol_ && runtime_)
    if (auto s = symbol_->sounds.find(frame); s != symbol_->sounds.end()) runtime_->sound().effect(s->second.effect);
  enteredFrame(frame);
  runFrameScript(frame);
}

void Clip::runFrameScript(int frame) {
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  auto scripts = it->second;  // a script may add scripts
  auto self = shared_from_this();  // a script may drop this clip from the tree
  for (auto& s : scripts) {
    // If the first of two scripts on frame 3 calls gotoAndStop(5), frame 5 is entered completely
    // inside that call, and the second script of frame 3 is skipped.
    if (frame_ != frame) break;  // an earlier script moved on
    s();
  }
}

std::size_t Clip::indexForPlacement(const Placement* p) const {
  // Stacking follows the order of placements in the symbol, read off as pointer distance, so p
  // must point into this symbol's own vector. With A and C present, B (position 1) passes A (0)
  // and goes in before C (2), at index 1.
  const auto* base = symbol_->placements.data();
  std::size_t want = static_cast<std::size_t>(p - base);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const Placement* cp = children_[i]->placement_;
    if (!cp) return i;  // code-added children stay above the timeline's
    if (static_cast<std::size_t>(cp - base) > want) return i;
  }
  return children_.size();
}

void Clip::syncChildren(int from, int to) {
  if (!symbol_ || !runtime_) return;
  for (const auto& p : symbol_->placements) {
    std::shared_ptr<Clip> had;
    for (auto& c : children_)
      if (c->placement_ == &p) { had = c; break; }
    bool want = p.livesOn(to);
    // A child survives only if it lives on both the old and the new frame. For an element on
    // frames 3-6, going from 4 to 5 keeps the clip with its state, going to 9 drops it, and coming
    // back makes a new one. A from of 0 means there was no frame before.
    bool keep = had && from >= 1 && p.livesOn(from) && want;
    if (had && !keep) {
      had->parent_ = nullptr;
      had->placement_ = nullptr;
      std::erase(children_, had);
    }
    if (keep) {
      // A child without keys is left alone, so values set by code last as long as it does. An
      // animated one is overwritten, but only in the properties its timeline defines.
      if (p.animated()) {
        PropSet s = p.propsAt(to);
        if (s.x) had->setX(*s.x);
        if (s.y) had->setY(*s.y);
        if (s.scaleX) had->setScaleX(*s.scaleX);
        if (s.scaleY) had->setScaleY(*s.scaleY);
        if (s.rotation) had->setRotation(*s.rotation);
        if (s.alpha) had->setAlpha(*s.alpha);
        if (s.visible) had->setVisible(*s.visible);
      }
      continue;
    }
    if (!want) continue;
    auto c = runtime_->instantiate(p);
    if (!c) continue;
    PropSet s = p.propsAt(to);
    // Written straight to the fields, as a new clip needs no change notice for each of them;
    // properties left open get the neutral values.
    c->x_ = s.x.value_or(0);
    c->y_ = s.y.value_or(0);
    c->scaleX_ = s.scaleX.value_or(1);
    c->scaleY_ = s.scaleY.value_or(1);
    c->rotation_ = s.rotation.value_or(0);
    c->alpha_ = s.alpha.value_or(1);
    c->visible_ = s.visible.value_or(true);
    c->name_ = p.instanceName;
    c->mouseEnabled_ = p.mouseEnabled;
    c->parent_ = this;
    c->placement_ = &p;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(indexForPlacement(&p)), c);
    // Linked first, so that its own children, started while it is built,
    // can already walk up to this clip and its ancestors.
    if (p.kind == PlacementKind::Symbol) c->attach(*runtime_, runtime_->library().find(p.symbolName));
    runtime_->start(*c);
  }
}

void Clip::attach(Runtime& rt, std::shared_ptr<const Symbol> symbol) {
  runtime_ = &rt;
  symbol_ = std::move(symbol);
  frame_ = 1;
  if (symbol_) {
    playing_ = symbol_->autoplay;
    // From 0, so nothing counts as kept. No script runs for this clip yet; that waits for
    // startTimeline.
    syncChildren(0, 1);
  }
}

void Clip::startTimeline() {
  // init goes first so that scripts it adds for frame 1 run at once. If init moves the clip to
  // another frame, those of frame 1 are skipped.
  init();
  runFrameScript(1);
}

// ---------------------------------------------------------------- placement

void Clip::markDirty() {
  // Only this clip's count rises, not its ancestors'; the stage is told separately.
  ++revision_;
  if (runtime_) runtime_->stage().markDirty();
}

#define AH_SETTER(fn, member)      \
  void Clip::fn(double v) {        \
    if (member == v) return;       \
    member = v;                    \
    markDirty();                   \
  }
AH_SETTER(setX, x_)
AH_SETTER(setY, y_)
AH_SETTER(setScaleX, scaleX_)
AH_SETTER(setScaleY, scaleY_)
AH_SETTER(setRotation, rotation_)
#undef AH_SETTER

void Clip::setAlpha(double v) {
  // Clamped before the comparison, so setting 1.5 on an opaque clip is no change.
  v = std::clamp(v, 0.0, 1.0);
  if (alpha_ == v) return;
  alpha_ = v;
  markDirty();
}

void Clip::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  markDirty();
}

Affine Clip::localMatrix() const { return Affine::fromPlacement(x_, y_, scaleX_, scaleY_, rotation_); }

Affine Clip::stageMatrix() const {
  Affine m = localMatrix();
  // Each ancestor multiplies from the left: a point passes through this clip's matrix first and
  // the root's last.
  for (const Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

namespace {
Rect contentBounds(const Content& c) {
  if (auto g = std::get_if<GraphicContent>(&c)) return g->art ? g->art->viewBox() : Rect{};
  if (auto t = std::get_if<TextContent>(&c)) return {0, 0, t->style.boxW, t->style.boxH};
  if (auto h = std::get_if<HitAreaContent>(&c)) return {0, 0, h->w, h->h};
  return {};
}
}  // namespace

Rect Clip::localBounds() const {
  Rect r = contentBounds(content_);
  for (auto& c : children_) {
    if (!c->visible_) continue;
    // A child's box is mapped into this clip's units before it is joined. The whole subtree is
    // walked at each call, as nothing is cached.
    r = r.united(c->localMatrix().mapRect(c->localBounds()));
  }
  return r;
}

Rect Clip::stageBounds() const { return stageMatrix().mapRect(localBounds()); }

double Clip::width() const { return localMatrix().mapRect(localBounds()).w; }
double Clip::height() const { return localMatrix().mapRect(localBounds()).h; }

void Clip::setWidth(double w) {
  // w is measured along the clip's own x axis: content 50 wide set to 100 gets scaleX 2. A clip
  // with no extent keeps its scale, since there is nothing to divide by.
  double base = localBounds().w;
  if (base > 1e-9) setScaleX(w / base);
}

void Clip::setHeight(double h) {
  double base = localBounds().h;
  if (base > 1e-9) setScaleY(h / base);
}

// ---------------------------------------------------------------- content

void Clip::setContent(Content c) {
  content_ = std::move(c);
  markDirty();
}

TextContent* Clip::textContent() {
  // The clip's own text goes before that of a txt child. The pointer leads into the content
  // itself, so a later setContent makes it invalid.
  if (auto t = std::get_if<TextContent>(&content_)) return t;
  if (auto txt = child("txt")) return std::get_if<TextContent>(&txt->content_);
  return nullptr;
}

const std::string& Clip::text() const {
  // Static, so that the returned reference stays valid when there is no text.
  static const std::string empty;
  auto* self = const_cast<Clip*>(this);
  auto* t = self->textContent();
  return t ? t->text : empty;
}

void Clip::setText(std::string t) {
  auto* tc = textContent();
  if (!tc) {
    // A bare clip becomes a text field, as assigning text to one would.
    setContent(TextContent{TextStyle{}, std::move(t)});
    return;
  }
  if (tc->text == t) return;
  tc->text = std::move(t);
  markDirty();
  if (auto txt = child("txt"); txt && &std::get<TextContent>(txt->content_) == tc) txt->markDirty();
}

// ---------------------------------------------------------------- interaction

void Clip::on(EventType type, std::string key, PointerHandler handler) {
  // The first handler under a key stays; replacing it takes an off() first.
  for (auto& l : listeners_)
    if (l.type == type && l.key == key) return;
  listeners_.push_back({type, std::move(key), std::move(handler)});
}

void Clip::off(EventType type, std::string_view key) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.type == type && l.key == key; });
}

bool Clip::hasListener(EventType type, std::string_view key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return l.type == type && (key.empty() || l.key == key); });
}

void Clip::dispatch(PointerEvent& e) {
  // Handlers are copied out because one of them may call on or off. One removed during the event
  // still gets it, and one added waits for the next.
  std::vector<PointerHandler> todo;
  for (auto& l : listeners_)
    if (l.type == e.type) todo.push_back(l.handler);
  if (todo.empty()) return;
  auto self = shared_from_this();
  for (auto& h : todo) {
    e.currentTarget = this;
    h(e);
  }
}

void Clip::setGlow(std::optional<Glow> g) {
  if (glow_ == g) return;
  glow_ = std::move(g);
  markDirty();
}

std::optional<std::string> Clip::field(std::string_view) const { return std::nullopt; }

}  // namespace stage
