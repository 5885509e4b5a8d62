#pragma once
// What the information pane shows for a node of the reference tree: the
// description line of the keyword, looked up in the description table that
// the node's place in the tree names.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "reference/reference_tree.h"

namespace qingwu::reference {

inline constexpr std::string_view kHeaderLine = "系统核心库：";
inline constexpr std::string_view kAuthorLine = "   作者：北岭行客.";
inline constexpr std::string_view kContactLine = "   使用中有问题，请点工具条上的“帮助”。";

// How a node's place picks its table, in the order they are tried; when
// several apply, the last one decides.
enum class RouteKind {
    TagCategory,    // parent, grandparent "HTML": the category's tag table
    EventGroup,     // parent, grandparent not "HTML": the group's event table
    Group,          // parent, any level
    CssGroup,       // level 3, parent: the group's style property table
    Page,           // level 3, the node itself: a whole page of selectors or units
    TagAttributes,  // level 4, parent: the tag's attribute table
    FixedLine,      // level 4, parent: one line shown as it is
    TagPair,        // level 4, "grandparent>parent"
    Component,      // level 4, parent: a component's property table
    CssValue,       // level 4, parent: a style property's value table
    Level5,         // level 5, "grandparent>parent"
};
inline constexpr int kRouteKindCount = 11;

// The routes by kind: key -> table name.
struct Routes {
    std::array<std::unordered_map<std::string, std::string>, kRouteKindCount> byKind;
    int skippedLines = 0;  // lines that were not a route
};

// Reads "kind|key|table" lines; "#" lines and empty lines are notes. A line
// with an unknown kind or a missing part is skipped and counted.
Routes parseRoutes(std::string_view text);

// The program's own routes.
const Routes& referenceRoutes();

// The table a node reads, by its place: nothing when no route applies.
struct Route {
    RouteKind kind;
    std::string_view table;
};
std::optional<Route> routeOf(const Routes& routes, const NodePlace& place);

// The first line of `tableText` whose leading characters are `nodeText`.
std::optional<std::string_view> findLineIn(std::string_view tableText, std::string_view nodeText);

// The first line of `table` whose leading characters are the node's text
// (so "颜色" also finds a line that begins "颜色值"); nothing when none does.
// An empty text finds the first line.
std::optional<std::string_view> findDescriptionLine(std::string_view table, std::string_view nodeText);

// The pane's text for a found line (or for none: an empty line between the
// header and the footer).
std::string describeNode(std::string_view table, std::string_view nodeText);

// The pane's text for a node: nothing when the pane keeps its text.
std::optional<std::string> paneTextFor(const Routes& routes, const NodePlace& place);
std::optional<std::string> paneTextFor(const NodePlace& place);

// The line that describes a node, when its route reads a line (not a page or
// a fixed line) and the table holds one.
std::optional<std::string_view> descriptionLineOf(const Routes& routes, const NodePlace& place);

// The English keyword a description line names: the tag or attribute after
// "英文名称：", else the word after the first "，" that follows the Chinese
// name, else (a name followed by spaces) the last <TAG> of the line. Empty
// when that word is not written in Latin letters (component properties).
std::string englishNameOf(std::string_view line);

}  // namespace qingwu::reference
