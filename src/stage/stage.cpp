#include "stage/stage.hpp"

#include "stage/runtime.hpp"
#include "stage/vector_art.hpp"

namespace stage {

Stage::Stage(Runtime& rt) : rt_(rt), root_(std::make_shared<Clip>()) {
  root_->attach(rt, nullptr);
  root_->setName("stage");
}

namespace {

bool contentHit(const Clip& c, Point local) {
  const auto& content = c.content();
  if (auto g = std::get_if<GraphicContent>(&content)) {
    if (!g->art || !g->art->viewBox().contains(local)) return false;
    return g->art->opaqueAt(local);
  }
  if (auto t = std::get_if<TextContent>(&content))
    return Rect{0, 0, t->style.boxW, t->style.boxH}.contains(local);
  if (auto h = std::get_if<HitAreaContent>(&content)) return Rect{0, 0, h->w, h->h}.contains(local);
  return false;
}

// Like a hit test, but ignoring mouse flags: is any visible part of `node` at p?
bool anyPartAt(const std::shared_ptr<Clip>& node, Point p, const Affine& parent) {
  if (!node->visible()) return false;
  Affine m = parent * node->localMatrix();
  for (auto& k : node->children())
    if (anyPartAt(k, p, m)) return true;
  return m.invertible() && contentHit(*node, m.inverse().apply(p));
}

// The result of a hit test in a subtree: whether something visible is
// there, and which object takes the pointer. Unnamed artwork and text (the
// drawing of a clip, not a clip of its own) hand the pointer to their parent.
struct Hit {
  bool any = false;
  std::shared_ptr<Clip> target;
};

Hit hitWithFlags(const std::shared_ptr<Clip>& node, Point p, const Affine& parent) {
  if (!node->visible()) return {};
  Affine m = parent * node->localMatrix();
  if (!node->mouseChildren()) {
    // The whole subtree answers as this one object.
    if (!anyPartAt(node, p, parent)) return {};
    return node->mouseEnabled() ? Hit{true, node} : Hit{};
  }
  const auto& kids = node->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Hit h = hitWithFlags(*it, p, m);
    if (!h.any) continue;
    if (h.target) return h;
    // A drawing of this clip was hit.
    if (node->mouseEnabled()) return {true, node};
  }
  if (m.invertible() && contentHit(*node, m.inverse().apply(p))) {
    if (!node->mouseEnabled()) return {};
    bool drawingOnly = node->name().empty() && !node->symbol();
    return drawingOnly ? Hit{true, nullptr} : Hit{true, node};
  }
  return {};
}

}  // namespace

std::shared_ptr<Clip> Stage::hitTest(Point p) const {
  const auto& kids = root_->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (auto h = hitWithFlags(*it, p, Affine{}); h.any && h.target) return h.target;
  return nullptr;
}

void Stage::bubble(const std::shared_ptr<Clip>& target, EventType type, Point p) {
  PointerEvent e;
  e.type = type;
  e.target = target;
  e.stage = p;
  // The chain is fixed before any handler runs, as handlers may rebuild the tree.
  std::vector<std::shared_ptr<Clip>> chain;
  for (Clip* c = target.get(); c; c = c->parent()) chain.push_back(c->shared_from_this());
  for (auto& c : chain) {
    c->dispatch(e);
    if (e.stopped) break;
  }
}

void Stage::pointerDown(Point p) {
  pointer_ = p;
  down_ = true;
  auto target = hitTest(p);
  if (!target) target = root_;
  pressed_ = target;
  bubble(target, EventType::Press, p);
}

void Stage::pointerMove(Point p) {
  pointer_ = p;
  if (auto d = drag_.lock()) {
    if (d->parent()) {
      Point local = d->parent()->stageToLocal(p);
      d->setPosition(local.x - dragOffset_.x, local.y - dragOffset_.y);
    }
  }
  auto target = hitTest(p);
  auto old = over_.lock();
  if (target != old) {
    over_ = target;
    if (old) bubble(old, EventType::Out, p);
    if (target) bubble(target, EventType::Over, p);
  }
}

void Stage::pointerUp(Point p) {
  pointerMove(p);
  down_ = false;
  auto target = hitTest(p);
  if (!target) target = root_;
  auto pressed = pressed_.lock();
  pressed_.reset();
  bubble(target, EventType::Release, p);
  if (pressed && pressed == target) bubble(target, EventType::Click, p);
}

void Stage::startDrag(const std::shared_ptr<Clip>& clip, bool lockCenter) {
  drag_ = clip;
  dragOffset_ = {};
  if (!lockCenter && clip && clip->parent()) {
    Point local = clip->parent()->stageToLocal(pointer_);
    dragOffset_ = {local.x - clip->x(), local.y - clip->y()};
  }
}

void Stage::stopDrag() { drag_.reset(); }

bool Stage::handCursorWanted() const {
  for (auto c = hitTest(pointer_); c; c = c->parent() ? c->parent()->shared_from_this() : nullptr)
    if (c->handCursor()) return true;
  return false;
}

}  // namespace stage
