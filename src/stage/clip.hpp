#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "stage/geometry.hpp"

namespace stage {

class Runtime;
struct Symbol;
struct Placement;
class VectorArt;

struct Color {
  unsigned char r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Color&) const = default;
};

struct Glow {
  Color color{255, 255, 255, 255};
  double alpha = 1.0;
  double blurX = 6, blurY = 6;
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool knockout = false;
  bool operator==(const Glow&) const = default;
};

enum class Align { Left, Center, Right };

struct TextStyle {
  std::string font = "sans";  // a family of the bundled fonts; the script picks the face
  double size = 20;
  Color color{243, 235, 217, 255};
  Align align = Align::Center;
  double boxW = 200, boxH = 40;
  bool bold = false;
  bool wrap = false;  // break into lines inside the box; else one line, shrunk to fit
  bool operator==(const TextStyle&) const = default;
};

// What a node draws by itself, besides its children.
struct NoContent {};
struct GraphicContent {
  std::shared_ptr<const VectorArt> art;
};
struct TextContent {
  TextStyle style;
  std::string text;
};
struct HitAreaContent {  // invisible, but catches the pointer
  double w = 0, h = 0;
};
using Content = std::variant<NoContent, GraphicContent, TextContent, HitAreaContent>;

enum class EventType { Press, Release, Click, Over, Out };

struct PointerEvent {
  EventType type = EventType::Press;
  std::shared_ptr<class Clip> target;  // the object hit testing picked
  class Clip* currentTarget = nullptr;  // the listener's object while bubbling
  Point stage;                          // stage coordinates
  bool stopped = false;
};
using PointerHandler = std::function<void(PointerEvent&)>;

// A node of the display list. With a symbol it has a timeline: numbered
// frames from 1, labels, children that live on ranges of frames, and an entry
// action per frame. Game classes derive from it and register themselves by
// class name, so that the game can make a clip of any of them by that name.
class Clip : public std::enable_shared_from_this<Clip> {
 public:
  Clip() = default;
  virtual ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // ---- identity
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const Symbol* symbol() const { return symbol_.get(); }
  Runtime& runtime() const { return *runtime_; }
  bool hasRuntime() const { return runtime_ != nullptr; }

  // ---- tree
  Clip* parent() const { return parent_; }
  const std::vector<std::shared_ptr<Clip>>& children() const { return children_; }
  std::shared_ptr<Clip> child(std::string_view name) const;
  // Finds a descendant by a "/"-separated chain of names.
  std::shared_ptr<Clip> find(std::string_view path) const;
  // `find` that must succeed; an absent child yields a detached dummy so that
  // content code keeps running, and is reported once on stderr.
  std::shared_ptr<Clip> at(std::string_view path);
  void addChild(std::shared_ptr<Clip> c);
  void addChildAt(std::shared_ptr<Clip> c, std::size_t index);
  void removeChild(const std::shared_ptr<Clip>& c);
  void removeFromParent();
  bool onStage() const;  // on the display list and it and all ancestors visible
  bool onDisplayList() const;

  // ---- timeline
  int currentFrame() const { return frame_; }
  int totalFrames() const;
  std::string currentLabel() const;  // label of the current frame or of the latest labelled frame before it
  std::string frameLabel() const;    // label on exactly the current frame, or ""
  int frameOfLabel(std::string_view label) const;  // 0 if absent
  bool playing() const { return playing_; }
  void stop() { playing_ = false; }
  void play() { playing_ = true; }
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void nextFrame();
  void prevFrame();
  // The entry action runs at every entry of that frame, the first one included.
  void addFrameScript(int frame, std::function<void()> script);
  void addFrameScript(std::string_view label, std::function<void()> script);
  // One timeline step, driven by the stage at the clip rate.
  void advanceTimeline();

  // ---- placement
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y) { setX(x); setY(y); }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) { setScaleX(v); setScaleY(v); }
  void setRotation(double v);
  void setAlpha(double v);
  void setVisible(bool v);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  // Width and height in the parent's units; setting them scales.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);
  Affine localMatrix() const;
  Affine stageMatrix() const;  // local to stage
  Point localToStage(Point p) const { return stageMatrix().apply(p); }
  Point stageToLocal(Point p) const { return stageMatrix().inverse().apply(p); }
  Rect localBounds() const;   // content and visible children, in own units
  Rect stageBounds() const;   // in stage units
  bool hitTestObject(const Clip& other) const { return stageBounds().intersects(other.stageBounds()); }

  // ---- content
  const Content& content() const { return content_; }
  void setContent(Content c);
  const std::string& text() const;
  void setText(std::string t);
  // Text of this node or, for a label clip, of its `txt` field.
  TextContent* textContent();

  // ---- interaction
  bool mouseEnabled() const { return mouseEnabled_; }
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  bool handCursor() const { return hand_; }
  void setHandCursor(bool v) { hand_ = v; }
  bool tabEnabled() const { return tabEnabled_; }
  void setTabEnabled(bool v) { tabEnabled_ = v; }
  // Listeners are keyed: wiring the same key again changes nothing.
  void on(EventType type, std::string key, PointerHandler handler);
  void off(EventType type, std::string_view key);
  bool hasListener(EventType type, std::string_view key = {}) const;
  void dispatch(PointerEvent& e);

  // ---- filters
  const std::optional<Glow>& glow() const { return glow_; }
  void setGlow(std::optional<Glow> g);

  // ---- for the runtime
  // Called once, after the symbol's first frame is built and before its entry
  // action runs: the place where game classes wire their frame scripts.
  virtual void init() {}
  // Extra state for diagnostics and automation; game classes may answer their
  // own fields by name.
  virtual std::optional<std::string> field(std::string_view name) const;

  // Binds the clip to its symbol and builds the first frame's children.
  void attach(Runtime& rt, std::shared_ptr<const Symbol> symbol);
  // init, then the first frame's entry action.
  void startTimeline();
  const Placement* placement() const { return placement_; }
  void setPlacement(const Placement* p) { placement_ = p; }
  // Bumped by every change that alters what is drawn; the renderer compares it.
  std::uint64_t revision() const { return revision_; }
  void markDirty();

 protected:
  // Subclasses that are content classes may want to know when they enter a frame.
  virtual void enteredFrame(int) {}

 private:
  void enterFrame(int frame, bool fromTimeline);
  void syncChildren(int from, int to);
  void applyKeyframes(int frame);
  void runFrameScript(int frame);
  std::size_t indexForPlacement(const Placement* p) const;

  std::string name_;
  Runtime* runtime_ = nullptr;
  std::shared_ptr<const Symbol> symbol_;
  const Placement* placement_ = nullptr;  // owned by the parent's symbol
  Clip* parent_ = nullptr;
  std::vector<std::shared_ptr<Clip>> children_;

  int frame_ = 1;
  bool playing_ = false;
  bool inScript_ = false;
  std::map<int, std::vector<std::function<void()>>> scripts_;

  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true;
  Content content_;

  bool mouseEnabled_ = true, mouseChildren_ = true, hand_ = false, tabEnabled_ = true;
  struct Listener {
    EventType type;
    std::string key;
    PointerHandler handler;
  };
  std::vector<Listener> listeners_;
  std::optional<Glow> glow_;
  std::uint64_t revision_ = 1;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace stage
