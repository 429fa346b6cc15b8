// The language of the interface: label slots, the lookup and the chooser.
#include <charconv>

#include "shell/label_slots.hpp"
#include "shell/languages.hpp"
#include "shell/main_clip.hpp"
#include "stage/resources.hpp"

namespace shell {
namespace {

using stage::EventType;
using stage::PointerEvent;

// The number at the end of a family member's name ("lb7" gives 7), or 0.
int numberAfter(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  int n = 0;
  auto digits = name.substr(prefix.size());
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return r.ec == std::errc() && r.ptr == digits.data() + digits.size() ? n : 0;
}

}  // namespace

void Mainclass::locText(int slot, const std::string& key) {
  if (slot < 1 || slot > kSlotCount) return;
  slots_[static_cast<std::size_t>(slot)] = key;
  getLanguage();
}

void Mainclass::getLanguage() {
  const std::string text = stage::decodeUtf8(resources_[static_cast<std::size_t>(strloc_)]);
  const std::string english = stage::decodeUtf8(resources_[1]);
  const std::string screen = currentLabel();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const auto& key = slots_[static_cast<std::size_t>(slot)];
    if (!key) continue;
    auto target = slotTarget(slot, screen);
    if (!target) continue;
    std::shared_ptr<stage::Clip> field;
    if (!target->inLevel) field = find(target->path);
    else if (bgClip_) field = bgClip_->find(target->path);
    if (field) setLabelText(*field, captionFor(text, english, *key));
  }
}

void Mainclass::setLabelText(stage::Clip& target, const std::string& text) {
  // A target is either the text field itself or a label clip whose field is
  // its own `txt`.
  for (stage::Clip* c = &target; c; c = c->child("txt").get()) {
    if (std::holds_alternative<stage::TextContent>(c->content())) {
      c->setText(text);
      return;
    }
  }
}

void Mainclass::referstring() {
  // The quit dialog is on every screen, so its three slots stay filled.
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (slot < 3 || slot > 5) slots_[static_cast<std::size_t>(slot)].reset();
}

void Mainclass::startfunloc() {
  auto box = at("combobox");
  auto list = at("langbox");
  box->at("txt")->setText("english");
  box->at("flag")->gotoAndStop("en");
  if (loc1_ && !loc1_->empty()) {
    box->at("txt")->setText(*loc1_);
    if (loc2_) box->at("flag")->gotoAndStop(static_cast<int>(*loc2_));
  }
  list->hide();
  box->setHandCursor(true);
  box->setMouseChildren(false);
  std::weak_ptr<stage::Clip> weakList = list;
  auto showList = [weakList](PointerEvent&) {
    if (auto l = weakList.lock()) l->show();
  };
  auto hideList = [weakList](PointerEvent&) {
    if (auto l = weakList.lock()) l->hide();
  };
  // A pointer that hovers opens the list; a finger, which does not hover,
  // opens it by touching the chooser.
  for (auto& c : {box, list}) {
    c->on(EventType::Over, "showList", showList);
    c->on(EventType::Out, "hideList", hideList);
  }
  box->on(EventType::Press, "openList", showList);
  for (const auto& language : languages()) {
    auto row = list->find("lb" + std::to_string(language.index));
    if (!row) continue;
    // A touch anywhere on the row chooses it, the flag and the gaps included.
    row->setMouseChildren(false);
    row->setHandCursor(true);
    row->on(EventType::Press, "click_fun", [this](PointerEvent& e) {
      if (e.currentTarget) click_fun(*e.currentTarget);
    });
    row->at("txt")->setText(std::string(language.name));
    row->at("flag")->gotoAndStop(language.flag);
  }
}

void Mainclass::click_fun(stage::Clip& row) {
  int n = numberAfter(row.name(), "lb");
  if (!languageAt(n)) return;
  strloc_ = n;
  loc1_ = row.at("txt")->text();
  loc2_ = row.at("flag")->currentFrame();
  if (loc1_->empty()) return;
  buttonSound();
  auto box = at("combobox");
  box->at("txt")->setText("");
  box->at("txt")->setText(*loc1_);
  box->at("flag")->gotoAndStop(static_cast<int>(*loc2_));
  getLanguage();
  saveNotice_->setLanguage(strloc_);
  loadcook();
  at("langbox")->hide();
}

void Mainclass::loadcook() {
  store_->set("strloc", static_cast<std::int64_t>(strloc_));
  store_->set("loc1", loc1_.value_or(""));
  store_->set("loc2", loc2_.value_or(0));
  store_->flush();
}

}  // namespace shell
