#pragma once
// The design window's state as it stands on screen: what a page starts
// with (its place, size, caption and colour).

#include <QRect>
#include <QString>
#include <cstdint>

namespace qingwu::app {

class DesignWindow;

struct DesignWindowInfo {
    QRect geometry;
    QString caption;
    bool visible = true;
    std::uint32_t backgroundColour = 0xFFFFFF;  // laid out 0xBBGGRR
};

// The window's place in its parent, its caption, whether it is shown and the
// background colour of its surface.
DesignWindowInfo windowInfoOf(const DesignWindow& window);

}  // namespace qingwu::app
