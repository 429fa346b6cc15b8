#pragma once
#include <string_view>

namespace stage {
class Clip;
}

namespace engine::view_stack {
struct GroupCheck;
struct TapOrder;
}  // namespace engine::view_stack

namespace engine::view_stack {

class ViewStack;

// What a view shows and does for the level's flags, read from the content tables.
namespace scene {

// Brings the pictures of `view` up to the flags.
void applyLooks(ViewStack& level, std::string_view view);

// Readies the containers of `view` (empty: the level-long ones): their
// pick-ups hide once taken and, where taps are allowed, can be taken.
void readyContainers(ViewStack& level, std::string_view view);

// Room views: the scene clips let taps through to the hotspots beneath,
// except on the pick-ups they show.
void letTapsThrough(const ViewStack& level, stage::Clip& sceneClip);

void wireUseHotspots(ViewStack& level, std::string_view view);
// hitObjFunc: the selected item used on `hotspot`; whether a rule took it.
bool useSelectedItemOn(ViewStack& level, const stage::Clip& hotspot);
void runGroupCheck(ViewStack& level, const engine::view_stack::GroupCheck& check);

// Wires the taps of `order` on entering its view, while its item is held.
void wireTapOrder(ViewStack& level, const engine::view_stack::TapOrder& order);
// animalFunc: step `step` (from 1) of `order` tapped.
void tapInOrder(ViewStack& level, const engine::view_stack::TapOrder& order, int step);

}  // namespace scene
}  // namespace engine::view_stack
