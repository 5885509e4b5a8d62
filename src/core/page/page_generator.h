#pragma once
// The page code generator: the page model becomes a complete page, every
// component a positioned block whose id is its key, in Chinese keywords
// (for the translator) or in HTML. Generation never fails.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

namespace qingwu {

// The compiled page is GB18030 bytes; without saying so a browser guesses
// from the bytes and may take a short page for another encoding.
inline constexpr std::string_view kChineseCharsetLine = "<开头定义 字符集=gb18030>\r\n";
inline constexpr std::string_view kEnglishCharsetLine = "<META charset=gb18030>\r\n";

// The font the design window draws components in. Every generated page
// states it for its text, controls and tables, so text takes the room in
// the browser it takes on the design window (a browser's own is 16 px).
inline constexpr std::string_view kPageFontFamilies[] = {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "sans-serif"};
inline constexpr int kPageFontPixels = 12;

// The pixel size of a text box's font size (1 to 7, or +n / -n from 3, as
// the old font sizes): 3 is the page's own size, the others in the steps a
// browser takes from its base size.
int textBoxPixelSize(std::string_view sizeValue);

// The button type a browser shows as a reset button.
inline constexpr std::string_view kResetButton = "撤销按钮";

// What the user typed in the grid (a caption, a cell, an item, the title),
// as page text the browser shows as typed, after the translator and the
// standard writer: "&", "<", ">" and "＜" become character references.
std::string pageText(std::string_view typed);

// Whether typed text holds what a page reads as markup: a tag ("<b>",
// "</p>", "<!--", or "＜" before a tag keyword) or a character reference
// ("&amp;", "&#60;").
bool holdsMarkup(std::string_view text);

// The keys of the components whose typed values (caption, content, items,
// alt text, cells) hold markup, in the generator's order, and "标题" first
// when the page's title does. A project saved before the page showed such
// values as typed had them read as markup there.
std::vector<std::string> valuesWithMarkup(const PageModel& model);

// The whole page text, UTF-8 with CR LF line ends.
std::string generatePageCode(const PageModel& model, Mode mode, const PageSettings& settings);

// One component's code as generatePageCode writes it into the page: its
// element block and its style element (the rule that places it), each with
// the line end after it, written without the rest of the page, so a design
// change costs its own components and not the page. `layer` is its place
// in the page order from 1 (componentLayer).
struct ComponentText {
    std::string element;
    std::string sheet;
};
ComponentText generateComponentCode(const PageModel& model, const Component& component, Mode mode, int layer);

// The component's place in the page order, from 1 at the back; 0 when it is
// not on the page.
int componentLayer(const PageModel& model, ControlRef ref);

// The head style block that places element `id` absolutely. Each field is a
// whole layout part (" 左边=10" or " left=10"); width and height are passed
// only for the kinds whose size the page fixes. `layer` (from 1, back to
// front in the page order) becomes its z-index, so what lies on top on the
// design window lies on top in the browser; 0 writes none. `declarations`
// (the component's styles, model/component_style.h) follow the layer.
std::string styleBlock(Mode mode, std::string_view leftField, std::string_view topField,
                       std::optional<std::string_view> widthField, std::optional<std::string_view> heightField,
                       std::string_view id, int layer = 0, std::string_view declarations = {});

// The attributes the page's body start tag takes from the design window:
// its background colour and picture, in the mode's keywords (" 背景颜色=..."
// or " bgcolor=..."); empty when the page has neither.
std::string bodyAttributes(Mode mode, const PageSettings& settings);

// A page with a phone layout (page/phone_layout.h) is laid out at the
// screen's own width, so its text keeps its designed size on a phone.
inline constexpr std::string_view kChineseViewportLine = "<开头定义 名称=viewport content=width=device-width>\r\n";
inline constexpr std::string_view kEnglishViewportLine = "<META name=viewport content=width=device-width>\r\n";
std::string_view viewportLine(Mode mode);

// The id of the style element that holds the phone layout: the design owns
// it whole.
inline constexpr std::string_view kPhoneStyleId = "手机布局";

// The phone layout as the page carries it, in its own style element after
// the components' rules: for screens narrower than the design, each placed
// component's phone place and size (or display:none when hidden on
// phones), a control narrowed to its block, a picture or player filling
// it, a table scrolling inside it. generatePageCode writes it, after the
// viewport line in the head, when the page has a phone layout.
std::string phoneLayoutBlock(const PageModel& model, Mode mode, const PageSettings& settings);

// The document skeleton of the event "窗口创建完毕".
std::string_view emptyPageSkeleton(Mode mode);

}  // namespace qingwu
