/*
 * Maps a node of the reference tree to the text the information pane shows. Route lines
 * "kind|key|table" are parsed once into one map per kind. For a node, each kind derives a key from
 * the node's place (its text, parent, grandparent and level), and the last kind whose key is found
 * picks the table. Depending on that kind, the pane shows a whole page, a fixed line, or the
 * table's first line that starts with the node's text, framed by the header and author lines.
 * englishNameOf pulls an English keyword out of such a line.
 */
#include "reference/descriptions.h"

#include "reference/reference_data.h"
#include "text/text.h"

namespace qingwu::reference {
namespace {

// Position i must name the i-th RouteKind, since kindOf casts the index straight to the enum.
constexpr std::array<std::string_view, kRouteKindCount> kKindWords{
    "tag-category", "event-group", "group",     "css-group", "page",   "tag-attributes",
    "fixed-line",   "tag-pair",    "component", "css-value", "level5",
};

constexpr std::string_view kComma = "，";
constexpr std::string_view kEnglishMark = "英文名称：";
constexpr std::string_view kHtmlRoot = "HTML";

std::optional<RouteKind> kindOf(std::string_view word) {
    for (size_t i = 0; i < kKindWords.size(); ++i) {
        if (kKindWords[i] == word) return static_cast<RouteKind>(i);
    }
    return std::nullopt;
}

// Key for the kinds that need both ancestors: grandparent "a" and parent "b" give "a>b", and a
// node without ancestors gives ">".
std::string pairKey(const NodePlace& place) {
    return std::string(place.grandparent) + ">" + std::string(place.parent);
}

// The key a route of this kind is looked up by, or nothing when the kind does
// not apply to a node at this place.
std::optional<std::string> keyFor(RouteKind kind, const NodePlace& place) {
    // Only TagCategory and EventGroup test the grandparent, and they split nodes between them: a
    // node whose grandparent is "HTML" can take only TagCategory, any other node only EventGroup.
    switch (kind) {
        case RouteKind::TagCategory:
            if (place.grandparent != kHtmlRoot) return std::nullopt;
            return std::string(place.parent);
        case RouteKind::EventGroup:
            if (place.grandparent == kHtmlRoot) return std::nullopt;
            return std::string(place.parent);
        case RouteKind::Group:
            return std::string(place.parent);
        case RouteKind::CssGroup:
            if (place.level != 3) return std::nullopt;
            return std::string(place.parent);
        case RouteKind::Page:
            if (place.level != 3) return std::nullopt;
            return std::string(place.text);
        case RouteKind::TagAttributes:
        case RouteKind::FixedLine:
        case RouteKind::Component:
        case RouteKind::CssValue:
            if (place.level != 4) return std::nullopt;
            return std::string(place.parent);
        case RouteKind::TagPair:
            if (place.level != 4) return std::nullopt;
            return pairKey(place);
        case RouteKind::Level5:
            if (place.level != 5) return std::nullopt;
            return pairKey(place);
    }
    // Reached only for a value outside the enum, since every enumerator above returns.
    return std::nullopt;
}

// A missing table reads as empty text, so lookups in it find nothing instead of failing.
std::string_view tableText(std::string_view table) {
    return referenceFile("tables/" + std::string(table)).value_or(std::string_view{});
}

// Joins the lines takeLine yields with CRLF, with none after the last line. The reserve leaves
// room for one extra byte per 16 input bytes.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    while (!text.empty()) {
        if (!out.empty()) out += kCrLf;
        out += takeLine(text);
    }
    return out;
}

std::string footer() {
    std::string out(kAuthorLine);
    out += kCrLf;
    out += kContactLine;
    return out;
}

// A whole page of selectors or units: header, author, then the page's own
// title and lines.
std::string pageText(std::string_view table) {
    std::string out(kHeaderLine);
    out += kCrLf;
    out += kCrLf;
    out += footer();
    out += kCrLf;
    out += kCrLf;
    out += withCrLf(tableText(table));
    return out;
}

// A word that starts with a letter or with '<', '-', ':' or '@' counts as English.
bool isLatin(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '<' || c == '-' || c == ':' || c == '@';
}

// The word that starts `text`, up to a space, a comma or a full stop of
// either width, or an opening bracket.
std::string_view leadingWord(std::string_view text) {
    // The smallest position among all stops wins; a stop that is absent gives npos and leaves end
    // at the text's size. The full-width stops are multi-byte strings, so find matches them whole.
    static constexpr std::array<std::string_view, 9> kEnds{" ", ",", ";", "，", "。", "、", "（", "(", "）"};
    size_t end = text.size();
    for (std::string_view stop : kEnds) end = std::min(end, text.find(stop));
    return text.substr(0, end);
}

}  // namespace

// Example: "page|选择器|css/selectors" stores key "选择器" with table "css/selectors" in the Page map.
// The key may be empty ("group||t"), but the table may not: a line that ends at the second bar is
// skipped. A repeated kind and key keeps its first table, since emplace does not overwrite.
Routes parseRoutes(std::string_view text) {
    Routes routes;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        if (line.empty() || line.front() == '#') continue;
        const size_t first = line.find('|');
        // second stays npos when there is no first bar, so one test covers both cases.
        const size_t second = first == std::string_view::npos ? first : line.find('|', first + 1);
        const std::optional<RouteKind> kind =
            first == std::string_view::npos ? std::nullopt : kindOf(line.substr(0, first));
        if (!kind || second == std::string_view::npos || second + 1 >= line.size()) {
            ++routes.skippedLines;
            continue;
        }
        routes.byKind[static_cast<size_t>(*kind)].emplace(std::string(line.substr(first + 1, second - first - 1)),
                                                          std::string(line.substr(second + 1)));
    }
    return routes;
}

// Parsed on first use only; a missing routes file gives empty maps, and then no node has a route.
const Routes& referenceRoutes() {
    static const Routes routes = parseRoutes(referenceFile("routes").value_or(std::string_view{}));
    return routes;
}

// Kinds are tried in enum order, and each hit overwrites the one before. For a level-4 node whose
// parent has both a Group and a TagAttributes route, TagAttributes decides.
std::optional<Route> routeOf(const Routes& routes, const NodePlace& place) {
    std::optional<Route> last;
    for (int i = 0; i < kRouteKindCount; ++i) {
        const auto kind = static_cast<RouteKind>(i);
        const std::optional<std::string> key = keyFor(kind, place);
        if (!key) continue;
        const auto& byKey = routes.byKind[static_cast<size_t>(i)];
        auto it = byKey.find(*key);
        if (it != byKey.end()) last = Route{kind, it->second};
    }
    return last;
}

std::optional<std::string_view> findDescriptionLine(std::string_view table, std::string_view nodeText) {
    return findLineIn(tableText(table), nodeText);
}

// With starts_with, an empty nodeText matches the first line. The result is a view into text.
std::optional<std::string_view> findLineIn(std::string_view text, std::string_view nodeText) {
    while (!text.empty()) {
        const std::string_view line = takeLine(text);
        if (line.starts_with(nodeText)) return line;
    }
    return std::nullopt;
}

// Header, blank line, the found line (empty when none), blank line, then the author and contact
// lines.
std::string describeNode(std::string_view table, std::string_view nodeText) {
    std::string out(kHeaderLine);
    out += kCrLf;
    out += kCrLf;
    out += findDescriptionLine(table, nodeText).value_or(std::string_view{});
    out += kCrLf;
    out += kCrLf;
    out += footer();
    return out;
}

// Page shows the whole table after the header and author lines. FixedLine shows the table as it
// is, with CRLF line ends. Every other kind shows the node's own line. No route gives nothing, so
// the pane keeps its text.
std::optional<std::string> paneTextFor(const Routes& routes, const NodePlace& place) {
    const std::optional<Route> route = routeOf(routes, place);
    if (!route) return std::nullopt;
    switch (route->kind) {
        case RouteKind::Page:
            return pageText(route->table);
        case RouteKind::FixedLine:
            return withCrLf(tableText(route->table));
        default:
            return describeNode(route->table, place.text);
    }
}

std::optional<std::string> paneTextFor(const NodePlace& place) { return paneTextFor(referenceRoutes(), place); }

std::optional<std::string_view> descriptionLineOf(const Routes& routes, const NodePlace& place) {
    const std::optional<Route> route = routeOf(routes, place);
    if (!route || route->kind == RouteKind::Page || route->kind == RouteKind::FixedLine) return std::nullopt;
    return findDescriptionLine(route->table, place.text);
}

// Examples: "…英文名称：<BODY>…" gives "<BODY>"; "颜色，color，…" gives "color"; "标题   <TITLE>" gives
// "<TITLE>".
std::string englishNameOf(std::string_view line) {
    std::string_view word;
    if (const size_t mark = line.find(kEnglishMark); mark != std::string_view::npos) {
        std::string_view rest = trimSpaces(line.substr(mark + kEnglishMark.size()));
        const size_t close = rest.find('>');
        word = rest.starts_with('<') && close != std::string_view::npos ? rest.substr(0, close + 1) : leadingWord(rest);
    } else {
        // The Chinese name ends at whichever comes first, the first full-width comma or the first
        // space. A line with neither has no English name.
        const size_t nameEnd = std::min(line.find(kComma), line.find(' '));
        if (nameEnd == std::string_view::npos) return {};
        if (line.substr(nameEnd).starts_with(kComma)) {
            word = leadingWord(trimSpaces(line.substr(nameEnd + kComma.size())));
        } else {
            // The name is followed by a space. The last '<' of the line and the first '>' after it
            // bound the word; without that pair there is none.
            const size_t open = line.rfind('<');
            const size_t close = open == std::string_view::npos ? open : line.find('>', open);
            if (close == std::string_view::npos) return {};
            word = line.substr(open, close - open + 1);
        }
    }
    // Rejects words that begin with a non-Latin byte, such as Chinese component property names.
    if (word.empty() || !isLatin(word.front())) return {};
    return std::string(word);
}

}  // namespace qingwu::reference
