/*
 * Builds the two texts a project is saved as. The layout text holds every component line, kind by
 * kind in layoutOrder(), then the window line and one mode line. The contents text holds entries
 * for edit boxes, text boxes and tables. The entries are collected during the same pass over the
 * kinds, but are always written edit boxes first, then text boxes, then tables, whatever order
 * layoutOrder() gives. Every line and entry ends with CR LF.
 */
#include "project/layout_text.h"

#include "model/component_lines.h"
#include "project/contents_file.h"
#include "text/text.h"

namespace qingwu {

namespace {

std::string contentsOf(const Component& c) {
    // A table stores its cells, turned into text by tableCellText; every other kind stores its
    // content field as it is.
    return c.kind == ComponentKind::Table ? tableCellText(c) : c.content;
}

std::string windowLine(const PageSettings& s) {
    // The parts must stay in this order: the reader takes left, top, width, height, colour,
    // picture and title by position as parts 1 to 7.
    std::string line(kWindowLineWord);
    appendPart(line, "左边", std::to_string(s.left));
    appendPart(line, "顶边", std::to_string(s.top));
    appendPart(line, "宽度", std::to_string(s.width));
    appendPart(line, "高度", std::to_string(s.height));
    appendPart(line, "颜色", s.windowColourValue);
    appendPart(line, "背景图地址", s.backgroundPicturePath);
    appendPart(line, "窗口标题", s.title);
    return line;
}

// One contents entry per component of the kind, in list order.
std::vector<std::string> contentsEntries(const PageModel& model, ComponentKind kind) {
    std::vector<std::string> entries;
    for (const Component& c : model.components(kind)) entries.push_back(contentsEntry(kind, c.tag, contentsOf(c)));
    return entries;
}

}  // namespace

LayoutText buildLayoutText(const PageModel& model, Mode mode) {
    LayoutText out;
    std::vector<std::string> editBoxes, textBoxes, tables;
    for (ComponentKind kind : layoutOrder()) {
        for (const std::string& line : buildComponentLines(model, kind, mode)) {
            out.layout += line;
            out.layout += kCrLf;
        }
        // Only these three kinds have contents; each vector is filled when its kind comes up in
        // layoutOrder().
        if (kind == ComponentKind::EditBox) editBoxes = contentsEntries(model, kind);
        if (kind == ComponentKind::TextBox) textBoxes = contentsEntries(model, kind);
        if (kind == ComponentKind::Table) tables = contentsEntries(model, kind);
    }
    out.layout += windowLine(model.settings);
    out.layout += kCrLf;
    out.layout += mode == Mode::Chinese ? kChineseModeLine : kEnglishModeLine;
    out.layout += kCrLf;
    // The fixed order edit boxes, text boxes, tables does not depend on the order of kinds in the
    // layout.
    for (const auto* entries : {&editBoxes, &textBoxes, &tables})
        for (const std::string& entry : *entries) {
            out.contents += entry;
            out.contents += kCrLf;
        }
    return out;
}

}  // namespace qingwu
