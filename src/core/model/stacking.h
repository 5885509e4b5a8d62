#pragma once
// The page order (back to front) after bringing components forward or
// sending them back. What is moved keeps its own order among itself, so a
// group brought to the front lies on top in the order it had.

#include <vector>

#include "model/component.h"

namespace qingwu {

enum class Stacking { ToFront, ToBack, Forward, Backward };

std::vector<ControlRef> restacked(const std::vector<ControlRef>& order, const std::vector<ControlRef>& moved,
                                  Stacking stacking);

}  // namespace qingwu
