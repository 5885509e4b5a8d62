#pragma once
// The phone layout of a page: each component's second place and size
// (Component::phone), used on screens narrower than the design.
//
// Made automatically the first time it is asked for: the components in
// reading order (top to bottom; components whose vertical extents overlap
// form a row read left to right) stacked in one column kPhoneWidth wide,
// kPhoneMargin from the screen's edges and kPhoneGap apart. Labels and text
// boxes take the column's width and grow to fit their text (see
// estimatedTextHeight); other components keep their width where it fits
// and are narrowed to the column where not; pictures and players keep their
// aspect. Nothing placed so overlaps.
//
// The user may then move and size components on the phone (refined): a
// desktop change never moves those. After a desktop change
// updatePhoneLayout flows the others again in their phone order (sizes
// follow the desktop's), around the refined ones, and puts components that
// have no phone place yet at the end of the column.
//
// The phone place is kept in the project file as an extra part of the
// component's line (see model/component_lines.h).

#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

namespace qingwu {

inline constexpr int kPhoneWidth = 390;
inline constexpr int kPhoneMargin = 16;
inline constexpr int kPhoneGap = 12;
inline constexpr int kPhoneColumnWidth = kPhoneWidth - 2 * kPhoneMargin;

// Whether the page has a phone layout: some component has a phone place.
bool hasPhoneLayout(const PageModel& model);

// The components in reading order.
std::vector<ControlRef> readingOrder(const PageModel& model);

// The height that `text` takes at `fontPixels` in a box `width` wide: each
// of its lines (at CR LF or LF) takes as many rows as its characters need,
// a character of CJK or any other wide script 1 em, an ASCII one 0.55 em,
// each row 1.5 em high. An estimate on the generous side, so text is seldom
// cut off; never less than one row.
int estimatedTextHeight(std::string_view text, int fontPixels, int width);

// The size a component takes in the phone column.
struct PhoneSize {
    int width = 0;
    int height = 0;
};
PhoneSize phoneSize(const PageModel& model, const Component& component);

// Makes the phone layout afresh: every component that is not refined is
// placed in reading order (the refined stay where they are).
void makePhoneLayout(PageModel& model);

// After a desktop change: without a phone layout nothing happens; with one,
// the components placed and not refined flow again in their phone order,
// refined ones stay, components without a phone place go at the end.
// Hidden components keep their place and take no room.
void updatePhoneLayout(PageModel& model);

// The user's own phone place (a drag, a resize, an align on the phone): the
// component becomes refined, so desktop changes no longer move it. The place
// is kept within reach and the size at least kMinimumComponentSize, as on
// the desktop.
void setPhonePlace(Component& component, int left, int top, int width, int height);

// Hidden on phones or shown again. A component hidden so keeps its place,
// and takes no room in the column while hidden.
void setHiddenOnPhone(Component& component, bool hidden);

}  // namespace qingwu
