#include "project/project_loader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_map>

#include "model/component_record.h"
#include "page/page_tokens.h"
#include "model/property_table.h"
#include "model/record_rebuild.h"
#include "project/contents_file.h"
#include "text/codec.h"
#include "text/file_io.h"
#include "text/text.h"

namespace qingwu {

namespace {

constexpr std::string_view kProjectExtension = ".汀HTML";

const std::string& text(const LayoutLine& line, int part) { return line.values[static_cast<size_t>(part - 1)]; }

// The record is the parts read, joined by "|"; a label's record begins with
// its bare tag.
ComponentRecord recordOf(const LayoutLine& line) {
    std::vector<std::string_view> fields(line.values.begin(), line.values.end());
    if (line.kind == ComponentKind::Label) fields[0] = line.tag;
    return ComponentRecord::fromFields(fields);
}

void fillCells(Component& c, std::string_view cellText) {
    auto rows = parseTableCells(cellText);
    for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(c.rowCount); ++r) {
        auto& cells = rows[r];
        if (cells.size() > static_cast<size_t>(c.columnCount)) cells.resize(static_cast<size_t>(c.columnCount));
        for (size_t k = 0; k < cells.size(); ++k)
            c.setCell(static_cast<int>(r), static_cast<int>(k), std::move(cells[k]));
    }
}

// A place or a size is read as the file has it, so opening and saving
// again changes nothing; a table's counts are kept in range, so a damaged
// file cannot make a table that exhausts memory.
void readLive(Component& c, const PropertyRule& rule, std::string_view value) {
    const bool count = rule.live == Live::RowCount || rule.live == Live::ColumnCount;
    if (count || rule.live == Live::Caption) setLive(c, rule, value);
    else if (int* number = liveNumber(c, rule.live)) *number = parseNumber(value);
}

Component componentOf(const LayoutLine& line, const ContentsIndex& contents) {
    Component c;
    c.kind = line.kind;
    c.tag = line.tag;
    c.visible = true;  // the line's 可视= value only goes into the record
    c.multiLine = true;
    for (const PropertyRule& rule : propertiesOf(line.kind)) {
        if (rule.live == Live::Content) c.content = contents.entry(line.kind, c.tag);  // as stored: a reload adds nothing
        else if (rule.inRecord() && rule.type != ValueType::Name) readLive(c, rule, text(line, rule.field));
    }
    if (line.kind == ComponentKind::Table) fillCells(c, contents.entry(line.kind, c.tag));
    c.phone = line.phone;
    c.styles = line.styles;
    return c;
}

constexpr std::string_view kUntouchedColours[] = {"#FFFFFF", "#EFEFEF"};

void applyWindowLine(PageSettings& settings, const WindowLine& w) {
    settings.left = w.left;
    settings.top = w.top;
    settings.width = w.width;
    settings.height = w.height;
    settings.windowColourValue = w.colourValue;
    settings.backgroundPicturePath = w.picturePath;
    settings.title = w.caption;
    // The page carries the window's colour and picture as the design shows
    // them. A colour nobody chose adds nothing, so that a page made after
    // opening is the page made before saving: white (a page's own colour)
    // and the light grey a new design window has.
    const std::string_view colour = colourTextOf(w.colourValue);
    const bool untouched = std::find(std::begin(kUntouchedColours), std::end(kUntouchedColours), colour) !=
                           std::end(kUntouchedColours);
    settings.backgroundColourAttribute = untouched ? std::string() : backgroundColourAttribute(colour);
    settings.backgroundPictureAttribute = backgroundPictureAttribute(w.picturePath);
}

}  // namespace

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The layer each "#id { ... }" rule of a style sheet gives (堆叠顺序:N or
// z-index:N), read in one pass.
void readLayers(std::string_view sheet, std::unordered_map<std::string, int>& layers) {
    static constexpr std::string_view kLayerWords[] = {"堆叠顺序", "z-index"};
    for (size_t at = sheet.find('#'); at != std::string_view::npos; at = sheet.find('#', at)) {
        const size_t open = sheet.find('{', at);
        if (open == std::string_view::npos) return;
        const size_t close = sheet.find('}', open);
        const std::string_view id = trimSpaces(sheet.substr(at + 1, open - at - 1));
        const std::string_view block = sheet.substr(open, (close == std::string_view::npos ? sheet.size() : close) - open);
        for (std::string_view word : kLayerWords) {
            size_t w = block.find(word);
            if (w == std::string_view::npos) continue;
            w = block.find(':', w);
            if (w == std::string_view::npos) break;
            size_t d = w + 1;
            while (d < block.size() && block[d] == ' ') ++d;
            if (d < block.size() && isDigit(block[d])) layers[std::string(id)] = parseNumber(block.substr(d, 9));
            break;
        }
        if (close == std::string_view::npos) return;
        at = close;
    }
}

// The file keeps no order across kinds; the page's own code does, in the
// z-index it gives each component, so the order comes back from there.
// Components the code gives no layer keep their place after the others.
void restorePageOrder(PageModel& model, std::string_view code) {
    std::unordered_map<std::string, int> layers;
    PageTokenizer tokens(code);
    PageToken token;
    while (tokens.next(token))
        if (token.kind == PageTokenKind::RawText && token.element == "style") readLayers(token.source, layers);
    if (layers.empty()) return;
    std::vector<std::pair<long long, ControlRef>> keyed;
    const std::vector<ControlRef>& order = model.pageOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        const Component* c = model.component(order[i]);
        const std::string id = elementId(c->kind, c->tag);
        const auto layer = layers.find(id);
        const long long rank = layer == layers.end() ? (1LL << 40) + static_cast<long long>(i) : layer->second;
        keyed.emplace_back(rank, order[i]);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ControlRef> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [rank, ref] : keyed) sorted.push_back(ref);
    model.setPageOrder(std::move(sorted));
}

}  // namespace

void loadProject(PageModel& model, const ProjectContents& project, std::string_view contentsText,
                 const LoadProgress& progress) {
    // Components left from before would have no records after this, so the
    // page always starts empty.
    model.clearComponents();
    model.clearRecords();
    const ContentsIndex contents(contentsText);
    std::array<std::vector<std::int32_t>, kKindCount> loadedTags;
    for (const LayoutLine& line : project.components) {
        loadedTags[kindIndex(line.kind)].push_back(parseNumber(line.tag));
        model.addComponent(componentOf(line, contents), recordOf(line));
        if (progress) progress(model.componentCount(), project.components.size());
    }
    if (project.window) applyWindowLine(model.settings, *project.window);
    if (project.mode) model.settings.mode = *project.mode;
    for (ComponentKind kind : allKinds()) model.restoreCounter(kind, loadedTags[kindIndex(kind)]);
    restorePageOrder(model, project.htmlCode);
}

std::string contentsPathFor(std::string_view projectPath) {
    size_t ext = projectPath.rfind(kProjectExtension);
    std::string path(ext == std::string_view::npos ? projectPath : projectPath.substr(0, ext));
    path += ".JM";
    return path;
}

ContentsRead readContentsBeside(const std::string& projectPath) {
    ContentsRead read;
    read.path = contentsPathFor(projectPath);
    std::error_code error;
    if (!std::filesystem::exists(read.path, error)) {
        read.ok = read.missing = true;
        return read;
    }
    std::optional<std::string> bytes = readWholeFile(read.path, &read.error);
    if (!bytes) return read;
    Decoded decoded = decodeFileText(*bytes);
    read.ok = true;
    read.text = std::move(decoded.text);
    read.damaged = decoded.damaged;
    return read;
}

LoadResult loadProjectFile(PageModel& model, const std::string& projectPath, const LoadProgress& progress) {
    LoadResult result;
    // A save stopped between its two files is finished before anything is read.
    for (const std::string& note : settleInterruptedWrites(projectPath)) result.warnings += note + "\r\n";
    auto bytes = readWholeFile(projectPath, &result.error);
    if (!bytes) return result;

    const ProjectContents project = readProject(*bytes);
    const ContentsRead contents = readContentsBeside(projectPath);
    if (!contents.ok) {
        result.error = "内容文件 " + contents.path + " 读不出：" + contents.error;
        return result;
    }
    result.ok = true;
    result.contentsMissing = contents.missing;
    const std::string& contentsText = contents.text;
    const bool contentsDamaged = contents.damaged;
    loadProject(model, project, contentsText, progress);

    result.htmlCode = project.htmlCode;
    result.hasCode = project.hasCode;
    result.skippedLines = project.skippedLines;
    result.undecipherable = project.undecipherable;
    result.damagedText = contentsDamaged || project.damagedText;
    if (result.undecipherable) result.warnings += "项目文件无法解密，已按空白页面打开\r\n";
    if (result.skippedLines > 0)
        result.warnings += "跳过了 " + std::to_string(result.skippedLines) + " 行损坏的组件行\r\n";
    if (project.damagedText) result.warnings += "项目文件中有无法识别的文字，已用替换符号代替\r\n";
    // Each problem names its own file: the .JM is not the project file.
    if (contentsDamaged) {
        const std::string contents = contentsPathFor(projectPath);
        const size_t slash = contents.rfind('/');
        result.warnings += "内容文件 " + contents.substr(slash == std::string::npos ? 0 : slash + 1) +
                           " 中有无法识别的文字，已用替换符号代替\r\n";
    }
    if (result.contentsMissing) result.warnings += "找不到内容文件 (.JM)，编辑框、文本框和表格的内容为空\r\n";
    return result;
}

}  // namespace qingwu
