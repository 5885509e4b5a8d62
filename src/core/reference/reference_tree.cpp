/*
 * Parses the indented tree text into a flat vector of nodes in file order, each with a parent
 * index and a child list, and tells where a node sits. openNodes holds the path from a root to the
 * last node read. Each new node's level trims that path, and the node hangs under the path's last
 * entry. The program's tree is parsed once, and placeOf returns views of texts held in the tree.
 */
#include "reference/reference_tree.h"

#include "reference/reference_data.h"
#include "text/text.h"

namespace qingwu::reference {
namespace {

// Deeper trees are damaged data; a bound keeps every walk over them short.
constexpr int kDeepestLevel = 32;

}  // namespace

ReferenceTree parseReferenceTree(std::string_view text) {
    ReferenceTree tree;
    std::vector<int> openNodes;  // the last node seen on each level, from the root down
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos || line[start] == '#') continue;
        const std::string_view item = line.substr(start);
        const bool isNode = item == "-" || item.starts_with("- ");
        if (!isNode) {
            ++tree.skippedLines;
            continue;
        }
        // Four leading spaces give level 3. An odd count rounds down, so three spaces give level
        // 2.
        int level = static_cast<int>(start / 2) + 1;
        // A jump of more than one level below the previous node is pulled back: after a level-1
        // node, a line at level 4 becomes level 2 under it.
        if (level > static_cast<int>(openNodes.size()) + 1) level = static_cast<int>(openNodes.size()) + 1;
        if (level > kDeepestLevel) level = kDeepestLevel;
        // Drops the open nodes at this level and deeper, so the last one left is the node one
        // level up.
        openNodes.resize(static_cast<size_t>(level - 1));

        ReferenceNode node;
        node.text = item == "-" ? std::string() : std::string(item.substr(2));
        node.level = level;
        node.parent = openNodes.empty() ? -1 : openNodes.back();
        const int index = static_cast<int>(tree.nodes.size());
        if (node.parent < 0) {
            tree.roots.push_back(index);
        } else {
            // The parent's index is always smaller than this one, so the parent is already in
            // nodes.
            tree.nodes[static_cast<size_t>(node.parent)].children.push_back(index);
        }
        tree.nodes.push_back(std::move(node));
        openNodes.push_back(index);
    }
    return tree;
}

const ReferenceTree& referenceTree() {
    static const ReferenceTree tree = parseReferenceTree(referenceFile("tree").value_or(std::string_view{}));
    return tree;
}

NodePlace placeOf(const ReferenceTree& tree, int node) {
    NodePlace place;
    // An out-of-range index gives an empty place at level 1.
    if (node < 0 || node >= static_cast<int>(tree.nodes.size())) return place;
    const ReferenceNode& self = tree.nodes[static_cast<size_t>(node)];
    place.text = self.text;
    place.level = self.level;
    if (self.parent >= 0) {
        const ReferenceNode& parent = tree.nodes[static_cast<size_t>(self.parent)];
        place.parent = parent.text;
        if (parent.parent >= 0) place.grandparent = tree.nodes[static_cast<size_t>(parent.parent)].text;
    }
    return place;
}

}  // namespace qingwu::reference
