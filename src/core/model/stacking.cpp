#include "model/stacking.h"

#include <algorithm>
#include <unordered_set>

namespace qingwu {
namespace {

// One step towards the front: each moved component swaps with the
// unmoved one just above it, taken from the front so a run of moved
// components climbs together.
std::vector<ControlRef> steppedForward(std::vector<ControlRef> order, const std::unordered_set<ControlRef>& moved) {
    for (size_t i = order.size(); i-- > 1;) {
        if (!moved.contains(order[i]) && moved.contains(order[i - 1])) {
            // Carry the unmoved component below the whole run under it.
            size_t start = i - 1;
            while (start > 0 && moved.contains(order[start - 1])) --start;
            std::rotate(order.begin() + static_cast<std::ptrdiff_t>(start), order.begin() + static_cast<std::ptrdiff_t>(i),
                        order.begin() + static_cast<std::ptrdiff_t>(i + 1));
            i = start;
            if (i == 0) break;
        }
    }
    return order;
}

}  // namespace

std::vector<ControlRef> restacked(const std::vector<ControlRef>& order, const std::vector<ControlRef>& moved,
                                  Stacking stacking) {
    const std::unordered_set<ControlRef> set(moved.begin(), moved.end());
    auto isMoved = [&](ControlRef ref) { return set.contains(ref); };
    std::vector<ControlRef> out = order;
    switch (stacking) {
        case Stacking::ToFront:
            std::stable_partition(out.begin(), out.end(), [&](ControlRef r) { return !isMoved(r); });
            return out;
        case Stacking::ToBack:
            std::stable_partition(out.begin(), out.end(), isMoved);
            return out;
        case Stacking::Forward: return steppedForward(out, set);
        case Stacking::Backward: {
            std::reverse(out.begin(), out.end());
            out = steppedForward(out, set);
            std::reverse(out.begin(), out.end());
            return out;
        }
    }
    return out;
}

}  // namespace qingwu
