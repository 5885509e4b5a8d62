#pragma once
// The page-level settings: the design window stands for the page, so its
// caption is the page title and its geometry and colour are stored with it.

#include <string>

#include "model/component.h"

namespace qingwu {

struct PageSettings {
    std::string title;  // the design window's caption
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Empty, or " 背景颜色=" followed by a colour text.
    std::string backgroundColourAttribute;
    // Empty, or " 背景图片=" followed by the picture path in double quotes.
    std::string backgroundPictureAttribute;
    std::string backgroundPicturePath;
    // The colour text of the window's background followed by that colour as
    // a decimal number: white is "#FFFFFF16777215".
    std::string windowColourValue = "#FFFFFF16777215";
    Mode mode = Mode::Chinese;

    bool operator==(const PageSettings&) const = default;
};

// Where a new page's design window stands in the project area (below the
// tab captions) and its size.
inline constexpr int kNewPageLeft = 7;
inline constexpr int kNewPageTop = 30;
inline constexpr int kNewPageWidth = 550;
inline constexpr int kNewPageHeight = 415;

// A new page's settings: the default title, place and size.
inline PageSettings newPageSettings() {
    PageSettings s;
    s.title = "窗口";
    s.left = kNewPageLeft;
    s.top = kNewPageTop;
    s.width = kNewPageWidth;
    s.height = kNewPageHeight;
    return s;
}

}  // namespace qingwu
