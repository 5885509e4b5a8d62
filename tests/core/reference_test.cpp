/*
 * These tests check the bundled reference: its tree read from an indented text listing, the routes
 * that send a node's place to a description table, and the text the pane shows for a node. nodeAt
 * walks a path of texts down from the roots, pathOf climbs parent links back up for messages, and
 * framed builds the pane text expected around one description line. The tests cover the bundled
 * tree's counts, parsing of damaged text and of route lines, and first-line matching. They also
 * check which stage decides what a node shows, that every covered node finds its own line, and
 * that the English names agree with the compiler's keyword tables.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "page/keyword_tables.h"
#include "reference/descriptions.h"
#include "reference/reference_data.h"
#include "reference/reference_tree.h"

using namespace qingwu;
using namespace qingwu::reference;

namespace {

// The node at a path of texts from a root ("" picks a node without text).
int nodeAt(const std::vector<std::string>& path) {
    // Each text picks the first node with equal text among the current candidates, starting at the
    // roots and going down into that node's children. A text found at no step gives -1, and so
    // does an empty path, since found is never set.
    const ReferenceTree& tree = referenceTree();
    const std::vector<int>* candidates = &tree.roots;
    int found = -1;
    for (const std::string& text : path) {
        found = -1;
        for (int index : *candidates) {
            if (tree.nodes[static_cast<size_t>(index)].text == text) {
                found = index;
                break;
            }
        }
        if (found < 0) return -1;
        candidates = &tree.nodes[static_cast<size_t>(found)].children;
    }
    return found;
}

std::string pathOf(int node) {
    const ReferenceTree& tree = referenceTree();
    std::string path;
    // Texts are gathered from the node up through parent links until an index below zero, each new
    // one put in front, so a third-level node reads like 属性 › 文本属性 › 字体.
    for (int at = node; at >= 0; at = tree.nodes[static_cast<size_t>(at)].parent) {
        path = tree.nodes[static_cast<size_t>(at)].text + (path.empty() ? "" : " › " + path);
    }
    return path;
}

// The pane text a description line is expected to give: header, blank line, the line, blank line,
// author, contact, joined by CRLF.
std::string framed(std::string_view line) {
    return std::string(kHeaderLine) + "\r\n\r\n" + std::string(line) + "\r\n\r\n" + std::string(kAuthorLine) + "\r\n" +
           std::string(kContactLine);
}

}  // namespace

TEST(ReferenceTree, HoldsEveryNodeOnItsLevel) {
    const ReferenceTree& tree = referenceTree();
    std::map<int, int> perLevel;
    for (const ReferenceNode& node : tree.nodes) ++perLevel[node.level];
    // The per-level counts 9, 83, 575, 589 and 112 add up to the 1368 nodes.
    EXPECT_EQ(tree.nodes.size(), 1368u);
    EXPECT_EQ(tree.roots.size(), 9u);
    EXPECT_EQ(perLevel, (std::map<int, int>{{1, 9}, {2, 83}, {3, 575}, {4, 589}, {5, 112}}));
    EXPECT_EQ(tree.skippedLines, 0);
    std::vector<std::string> roots;
    for (int root : tree.roots) roots.push_back(tree.nodes[static_cast<size_t>(root)].text);
    EXPECT_EQ(roots, (std::vector<std::string>{"HTML", "事件", "方法", "属性", "组件", "对象", "常量", "CSS", "Javascript"}));
    // Nodes without text are kept in their places.
    const int clip = nodeAt({"CSS", "背景属性", "背景绘制区域"});
    ASSERT_GE(clip, 0);
    // The first of the three children of 背景绘制区域 has empty text; the description test below reaches
    // it by a path ending in "".
    EXPECT_EQ(tree.nodes[static_cast<size_t>(clip)].children.size(), 3u);
    EXPECT_EQ(tree.nodes[static_cast<size_t>(tree.nodes[static_cast<size_t>(clip)].children[0])].text, "");
}

TEST(ReferenceTree, ReadsDamagedTextWithoutLosingItsFooting) {
    const ReferenceTree tree = parseReferenceTree(
        "# note\r\n- a\r\n  - b\r\n        - deep\r\n  not a node\r\n\xff\xfe\r\n  -\r\n- c\n  - ");
    // Six nodes come out: a, b, deep, an empty node from the bare dash under a, c, and an empty
    // node from the last dash under c. Of the three lines that make no node (the # line, the
    // indented text and the raw bytes), two count as skipped. The last line has neither CR nor
    // newline.
    ASSERT_EQ(tree.nodes.size(), 6u);
    EXPECT_EQ(tree.skippedLines, 2);
    EXPECT_EQ(tree.roots, (std::vector<int>{0, 4}));
    EXPECT_EQ(tree.nodes[2].text, "deep");
    EXPECT_EQ(tree.nodes[2].level, 3);  // four levels deeper than "b" hangs one below it
    EXPECT_EQ(tree.nodes[2].parent, 1);
    EXPECT_EQ(tree.nodes[3].text, "");
    EXPECT_EQ(tree.nodes[3].parent, 0);
    EXPECT_EQ(tree.nodes[5].text, "");
    EXPECT_EQ(tree.nodes[5].parent, 4);
    EXPECT_TRUE(parseReferenceTree("").nodes.empty());
}

TEST(ReferenceRoutes, SkipsLinesThatAreNotRoutes) {
    // Three lines of this text count as skipped. The CR at the end of the css-group line is not
    // kept in its table, and the bundled route table skips no line.
    const Routes routes = parseRoutes("# x\ngroup|a|t/a\nnonsense|b|t/b\ngroup|c\ngroup|d|\n\ncss-group|e|t/e\r\n");
    EXPECT_EQ(routes.skippedLines, 3);
    EXPECT_EQ(routes.byKind[static_cast<size_t>(RouteKind::Group)].at("a"), "t/a");
    EXPECT_EQ(routes.byKind[static_cast<size_t>(RouteKind::CssGroup)].at("e"), "t/e");
    EXPECT_EQ(referenceRoutes().skippedLines, 0);
}

TEST(ReferenceDescriptions, FindsTheFirstLineThatBeginsWithTheNodesText) {
    // Matching is by start only and the first line wins, so 颜色 finds the 颜色值 line written before
    // its own line, and empty text finds the first line.
    const std::string_view table = "颜色值，先写的一行\n颜色，后写的一行\r\n宽度，w\n";
    EXPECT_EQ(findLineIn(table, "颜色"), "颜色值，先写的一行");
    EXPECT_EQ(findLineIn(table, "宽度"), "宽度，w");
    EXPECT_EQ(findLineIn(table, ""), "颜色值，先写的一行");
    EXPECT_EQ(findLineIn(table, "高度"), std::nullopt);
    EXPECT_EQ(findLineIn("", "高度"), std::nullopt);
}

TEST(ReferenceDescriptions, EachStageShowsItsTableAndTheLastStageDecides) {
    // Keep means paneTextFor gives no text. LineOf frames the line the route's table has for the
    // node's text, and EmptyLine frames nothing. Page gives a whole page from its table, and Fixed
    // gives a fixed text without the header.
    enum class Shows { Keep, LineOf, EmptyLine, Page, Fixed };
    struct Case {
        std::vector<std::string> path;
        Shows shows;
        std::string table;    // the table read
        std::string english;  // the English name the line gives, where it matters
    };
    // The table comes from the route, not from the path's texts: 像素属性 under 属性 is read from
    // html5/画布属性, and the Audio/Video group from a table without the slash.
    const std::vector<Case> cases = {
        {{"CSS"}, Shows::Keep, "", ""},
        {{"HTML", "文件标记"}, Shows::Keep, "", ""},
        {{"HTML", "文件标记", "内容"}, Shows::LineOf, "tags/文件标记", "<BODY>"},
        {{"HTML", "图像标记", "图像映射"}, Shows::LineOf, "tags/图像标记", "<MAP>"},
        {{"事件", "表单事件", "提交表单"}, Shows::LineOf, "events/表单事件", "onsubmit"},
        {{"事件", "Audio/Video事件", "已暂停"}, Shows::LineOf, "events/AudioVideo事件", "pause"},
        {{"事件", "鼠标事件", "单击鼠标"}, Shows::Keep, "", ""},
        {{"HTML", "新增的标记", "键盘文本"}, Shows::LineOf, "html5/新增的标记", "<KBD>"},
        {{"属性", "HTML5标准属性", "快捷键"}, Shows::LineOf, "html5/HTML5标准属性", "accesskey"},
        {{"属性", "像素属性", "宽度"}, Shows::LineOf, "html5/画布属性", "width"},
        {{"属性", "文本属性", "字体"}, Shows::EmptyLine, "css/文本属性", ""},
        {{"对象", "MediaController对象", "播放是否已结束，"}, Shows::LineOf, "html5/媒体对象", "ended"},
        {{"CSS", "动画属性", "动画名称"}, Shows::LineOf, "css/动画属性", "animation-name"},
        {{"CSS", "文本属性", "字符间距"}, Shows::LineOf, "css/文本属性", "letter-spacing"},
        {{"CSS", "多列属性", "列数"}, Shows::Keep, "", ""},
        {{"CSS", "单位", "时间单位"}, Shows::Page, "pages/时间单位", ""},
        {{"CSS", "选择器", "伪类选择符"}, Shows::Page, "pages/伪类选择符", ""},
        {{"HTML", "排版标记", "水平线", "颜色"}, Shows::LineOf, "attributes/水平线", "color"},
        {{"HTML", "列表标记", "无序列表", "类型"}, Shows::Fixed, "attributes/无序列表", ""},
        {{"HTML", "字体标记", "3号", "水平位置"}, Shows::LineOf, "attributes/字号", "align"},
        {{"HTML", "链接标记", "基准", "目标"}, Shows::LineOf, "attributes/基准", "target"},
        {{"组件", "窗口", "窗口_系统属性", "左边"}, Shows::LineOf, "components/系统属性", ""},
        {{"组件", "按钮", "按钮_用户定义属性", "按钮类型"}, Shows::LineOf, "components/按钮", ""},
        {{"CSS", "边框属性", "上边框样式", "虚线轮廓"}, Shows::LineOf, "css_values/边框样式", "dashed"},
        {{"CSS", "多列属性", "列间边框样式", "虚线轮廓"}, Shows::Keep, "", ""},
        {{"CSS", "背景属性", "背景绘制区域", ""}, Shows::LineOf, "css_values/背景绘制区域", "background-clip"},
        {{"HTML", "表单标记", "输入域", "类型", "密码方式"}, Shows::LineOf, "values/输入类型", "Password"},
        {{"HTML", "表格标记", "表格行", "垂直位置", "垂直中间"}, Shows::LineOf, "values/垂直位置", "middle"},
        {{"HTML", "媒体标记", "多媒体", "风格", "暂停按钮"}, Shows::LineOf, "values/播放器风格", "pausecutton"},
        {{"HTML", "表单标记", "输入域", "类型"}, Shows::LineOf, "attributes/输入域", "type"},
    };
    for (const Case& c : cases) {
        const int node = nodeAt(c.path);
        ASSERT_GE(node, 0) << c.path.back();
        const NodePlace place = placeOf(referenceTree(), node);
        const std::optional<std::string> pane = paneTextFor(place);
        const std::string where = pathOf(node);
        if (c.shows == Shows::Keep) {
            EXPECT_FALSE(pane) << where;
            continue;
        }
        ASSERT_TRUE(pane) << where;
        const std::optional<Route> route = routeOf(referenceRoutes(), place);
        ASSERT_TRUE(route) << where;
        EXPECT_EQ(route->table, c.table) << where;
        switch (c.shows) {
            case Shows::LineOf: {
                const std::optional<std::string_view> line = findDescriptionLine(c.table, place.text);
                ASSERT_TRUE(line) << where;
                // The pane must equal the framed line exactly, so only the line found for the
                // node's own text may stand between header and author.
                EXPECT_EQ(*pane, framed(*line)) << where;
                if (!c.english.empty()) {
                    EXPECT_EQ(englishNameOf(*line), c.english) << where;
                }
                break;
            }
            case Shows::EmptyLine:
                EXPECT_EQ(*pane, framed("")) << where;
                break;
            case Shows::Page:
                // A page has the header and the author line together at its start, names the
                // node's text on a line of its own, and does not end with the contact line.
                EXPECT_TRUE(pane->starts_with(std::string(kHeaderLine) + "\r\n\r\n" + std::string(kAuthorLine))) << where;
                EXPECT_NE(pane->find("\r\n" + c.path.back() + "\r\n"), std::string::npos) << where;
                EXPECT_FALSE(pane->ends_with(kContactLine)) << where;
                break;
            case Shows::Fixed:
                EXPECT_FALSE(pane->starts_with(kHeaderLine)) << where;
                for (const char* bullet : {"disc", "square", "circle"}) EXPECT_NE(pane->find(bullet), std::string::npos) << where;
                break;
            case Shows::Keep:
                break;
        }
    }
    const NodePlace unitPage = placeOf(referenceTree(), nodeAt({"CSS", "单位", "时间单位"}));
    EXPECT_NE(paneTextFor(unitPage)->find("1s = 1000ms"), std::string::npos);
}

// Every node a table covers finds a line of its own: the line begins with the
// node's text followed by "，" or a space, so a longer name sharing its start
// cannot stand in for it. Only the canvas's text properties find nothing.
TEST(ReferenceDescriptions, EveryCoveredNodeFindsItsOwnLine) {
    const ReferenceTree& tree = referenceTree();
    std::vector<std::string> missing;
    std::vector<std::string> notOwn;
    std::set<std::string> tables;
    for (int node = 0; node < static_cast<int>(tree.nodes.size()); ++node) {
        const NodePlace place = placeOf(tree, node);
        const std::optional<Route> route = routeOf(referenceRoutes(), place);
        if (!route) continue;
        tables.emplace(route->table);
        // Page and fixed-line routes read no line by node text, so they only add their tables to
        // the set.
        if (route->kind == RouteKind::Page || route->kind == RouteKind::FixedLine) continue;
        const std::optional<std::string_view> line = findDescriptionLine(route->table, place.text);
        if (!line || line->empty()) {
            missing.push_back(pathOf(node));
            continue;
        }
        // One node's text ends in the comma that follows a name.
        const std::string_view after = line->substr(place.text.size());
        // The line is the node's own when the text is followed by a full-width comma or a space.
        // For example, text 颜色 against the line 颜色值，… leaves after = 值，… and fails. Empty text and
        // text that already ends in the comma are accepted as they are.
        const bool own = place.text.empty() || place.text.ends_with("，") || after.starts_with("，") || after.starts_with(" ");
        if (!own) notOwn.push_back(pathOf(node));
    }
    EXPECT_EQ(missing, (std::vector<std::string>{"属性 › 文本属性 › 字体", "属性 › 文本属性 › 对齐方式",
                                                 "属性 › 文本属性 › 文本基线"}));
    EXPECT_TRUE(notOwn.empty()) << notOwn.front();
    // Each of the 150 distinct tables named by routes across the whole tree must exist under
    // tables/ with some text.
    for (const std::string& table : tables) {
        const std::optional<std::string_view> text = referenceFile("tables/" + table);
        EXPECT_TRUE(text && !text->empty()) << table;
    }
    EXPECT_EQ(tables.size(), 150u);
}

// What the reference says a Chinese word stands for is what compiling turns
// it into: the tag, attribute, value or style word of the keyword tables.
TEST(ReferenceDescriptions, EnglishNamesAgreeWithTheKeywordTables) {
    const ReferenceTree& tree = referenceTree();
    int checked = 0;
    for (int node = 0; node < static_cast<int>(tree.nodes.size()); ++node) {
        const NodePlace place = placeOf(tree, node);
        const std::optional<Route> route = routeOf(referenceRoutes(), place);
        if (!route || place.text.empty()) continue;
        std::optional<std::string_view> known;
        switch (route->kind) {
            case RouteKind::TagCategory:
                // Tag nodes are looked up wrapped in angle brackets, so the keyword table's tag
                // form, such as <BODY>, is what the line's English name must equal.
                known = lookupKeyword(KeywordTable::HtmlTag, "<" + std::string(place.text) + ">");
                break;
            case RouteKind::Group:
                // The html5/新增的标记 group holds tags, so it is looked up as a tag; every other group
                // is looked up by plain text as an attribute.
                known = route->table == "html5/新增的标记"
                            ? lookupKeyword(KeywordTable::HtmlTag, "<" + std::string(place.text) + ">")
                            : lookupKeyword(KeywordTable::HtmlAttribute, place.text);
                break;
            case RouteKind::EventGroup:
            case RouteKind::TagAttributes:
            case RouteKind::TagPair:
                known = lookupKeyword(KeywordTable::HtmlAttribute, place.text);
                break;
            case RouteKind::CssGroup:
                known = lookupKeyword(KeywordTable::CssProperty, place.text);
                break;
            case RouteKind::CssValue:
                known = lookupKeyword(KeywordTable::CssValue, place.text);
                break;
            case RouteKind::Level5:
                known = lookupKeyword(KeywordTable::AttributeValue, place.text);
                break;
            default:
                break;
        }
        // Nodes whose text has no keyword, and route kinds not listed above, are left out of the
        // comparison.
        if (!known) continue;
        const std::optional<std::string_view> line = descriptionLineOf(referenceRoutes(), place);
        if (!line) continue;  // reported by the completeness test
        ++checked;
        std::string_view expected = *known;
        while (!expected.empty() && expected.back() == ' ') expected.remove_suffix(1);
        EXPECT_EQ(englishNameOf(*line), expected) << pathOf(node) << ": " << *line;
    }
    // More than 500 compared lines keep the loop from passing when it finds nothing to check.
    EXPECT_GT(checked, 500);
}

TEST(ReferenceDescriptions, ReadsTheEnglishNameOfEachLineForm) {
    // Expected names by line form: after 英文名称：, up to the slash; a comma piece holding the name; a
    // name before wide spaces or an opening parenthesis; an angle-bracket tag at the end of a line
    // without a comma. A Chinese piece after the comma, or a line with neither comma nor space,
    // gives nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"图像映射，设定图像映射名称，英文名称：<MAP>/</MAP>", "<MAP>"},
        {"身份，id ,定义元素的名称，英文名称：id", "id"},
        {"快捷键，accesskey    值character   规定访问元素的键盘快捷键", "accesskey"},
        {"字符间距，letter-spacing    字符之间的距离    CSS1", "letter-spacing"},
        {"图片地址，url(图片.png)    语法：…", "url"},
        {"键盘文本     定义键盘文本，浏览器用等宽字体。<KBD>", "<KBD>"},
        {"背景颜色，本组件的背景颜色，可以修改。", ""},
        {"没有逗号也没有空格", ""},
    };
    for (const auto& [line, english] : cases) EXPECT_EQ(englishNameOf(line), english) << line;
}
