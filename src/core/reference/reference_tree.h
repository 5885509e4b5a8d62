#pragma once
// The reference tree of the keywords the program knows: HTML tags and their
// attributes and values, HTML5 events, methods, properties and objects, the
// page components' properties, constants, and CSS properties, values,
// selectors and units. Fixed data, read once from the program's data.

#include <string>
#include <string_view>
#include <vector>

namespace qingwu::reference {

struct ReferenceNode {
    std::string text;   // may be empty: a few nodes have no text
    int level = 1;      // 1 for the roots
    int parent = -1;    // index of the parent node, -1 for a root
    std::vector<int> children;
};

struct ReferenceTree {
    std::vector<ReferenceNode> nodes;  // in tree order: each node before its children
    std::vector<int> roots;
    int skippedLines = 0;  // lines that were not a node (damaged data)
};

// Reads the tree's text form: one node a line, two spaces of indentation a
// level, "-" before the node's text ("-" alone for a node without text);
// lines starting with "#" and empty lines are notes. Tolerates any bytes: a
// line that is not a node is skipped and counted, a line indented deeper than
// one level below the line before hangs under that line.
ReferenceTree parseReferenceTree(std::string_view text);

// The program's own tree.
const ReferenceTree& referenceTree();

// Where a node sits: its text and the texts of its parent and grandparent
// (empty where there is none), and its level.
struct NodePlace {
    std::string_view text;
    std::string_view parent;
    std::string_view grandparent;
    int level = 1;
};
NodePlace placeOf(const ReferenceTree& tree, int node);

}  // namespace qingwu::reference
