#pragma once
#include <vector>

#include "engine/view_stack_design.hpp"

// The tables of level 1's design, one file each.
namespace levels::level1_content {

using namespace engine::view_stack;

engine::FlagNames flagNames();
std::vector<ViewInfo> views();
std::vector<RoomView> rooms();
std::vector<ViewButton> viewButtons();
std::vector<LookRule> lookRules();
std::vector<Container> containers();
std::vector<UseRule> useRules();
std::vector<UseHotspots> useHotspots();
std::vector<GroupCheck> groupChecks();
TapOrder animalOrder();
std::vector<PanelItem> panelItems();

}  // namespace levels::level1_content
