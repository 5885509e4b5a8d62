#pragma once
// Whether the design window shows its grid and how wide the grid is, kept
// in qingwu.ini beside the program's other choices.

#include <QString>
#include <array>

namespace qingwu::app {

// The grid sizes 查看 offers, in pixels.
inline constexpr std::array<int, 5> kGridSizes = {4, 8, 10, 16, 20};
inline constexpr int kDefaultGridSize = 8;

struct DesignGridChoice {
    bool shown = false;
    int size = kDefaultGridSize;
    // The grid a drag snaps to: none while it is not shown.
    int snapSize() const { return shown ? size : 0; }
};

// What the file says; a size it does not offer reads as the default.
DesignGridChoice designGridChoice(const QString& choicesFile);
bool rememberDesignGridChoice(const QString& choicesFile, const DesignGridChoice& choice);

}  // namespace qingwu::app
