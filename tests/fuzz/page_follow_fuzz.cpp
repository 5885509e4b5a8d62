// The page's code following the design, and the page checker, on any
// bytes as the code and one small design (标签1, 按钮1 sending a form under a caption in quotes,
// 标签2, a check box whose caption holds markup, a table with sized rows and
// columns and a cell of two lines; 标签9 and 按钮7 deleted),
// in both modes. The promises:
//   - following is idempotent: the followed page followed again is itself,
//     with nothing written again;
//   - every declaration of the design's rules and every attribute of the
//     tags of its blocks, as the generator writes them, is in the
//     component's rule and element in the followed page;
//   - what the user adds inside a component's block survives any design
//     change: a declaration put into each of the design's rules and an
//     attribute put into each of its element start tags are, after the
//     design moves, resizes, recaptions and restacks components and adds
//     a row to the table, still in that component's rule and element, and
//     following is still idempotent;
//   - on a page that holds none of the design's ids (the input with the
//     ids' characters blotted out), following only adds each block and rule
//     exactly once and changes no byte of the page: taken out again, the
//     page is as it was, and every block is reported written again;
//   - the page's frame (title, body background) following the design
//     window is idempotent and reversible;
//   - the phone layout's style element and viewport line following a design
//     with a phone layout are in the page after it and idempotent, and
//     following a design without one afterwards takes out what it added.

#include <algorithm>
#include <string>
#include <vector>

#include "check/page_check.h"
#include "fuzz_check.h"
#include "page/page_follow.h"
#include "page/page_generator.h"
#include "page/page_tokens.h"
#include "page/phone_layout.h"

namespace {

using namespace qingwu;

struct Design {
    PageModel model;
    std::vector<std::string> ids;  // in the generator's order
    std::vector<std::string> gone{"标签9", "按钮7"};
};

const Design& design() {
    static const Design d = [] {
        Design d;
        d.model.placeComponent(ComponentKind::Label, 10, 20, 80, 25);
        const ControlRef button = d.model.placeComponent(ComponentKind::Button, 10, 60, 75, 25);
        d.model.placeComponent(ComponentKind::Label, 10, 100, 80, 25);
        // The button sends a form (its record's type field).
        std::string record = d.model.findRecord(ComponentKind::Button, button)->text;
        record = record.substr(0, record.rfind('|') + 1) + "提交按钮";
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t bar; (bar = record.find('|', start)) != std::string::npos; start = bar + 1)
            fields.push_back(record.substr(start, bar - start));
        fields.push_back(record.substr(start));
        d.model.replaceRecord(ComponentKind::Button, button, ComponentRecord::fromFields(fields));
        // A caption with a blank is written in quotes: written text with a
        // quote in it must not close a quote the page left open.
        d.model.component(button)->caption = "发 送";
        const ControlRef box = d.model.placeComponent(ComponentKind::CheckBox, 200, 20, 80, 25);
        d.model.component(box)->caption = "a<b & \"c\"";
        const ControlRef table = d.model.placeComponent(ComponentKind::Table, 200, 60, 120, 60);
        d.model.component(table)->setCell(1, 1, "一\r\n二");
        d.ids = {"标签1", "标签2", "按钮1", "选择框1", "高级表格1"};
        return d;
    }();
    return d;
}

// The design after a change: 标签1 moved and resized, the button's caption
// edited, 标签1 brought to the front.
const PageModel& changedDesign() {
    static const PageModel m = [] {
        PageModel m = design().model;
        const std::vector<ControlRef> order = m.pageOrder();
        Component* label = m.component(order.front());
        label->left = 321;
        label->width = 140;
        Component* button = m.component(order[1]);
        button->caption = "好 的";
        Component* box = m.component(order[3]);
        box->caption.clear();
        box->checked = true;
        Component* table = m.component(order[4]);
        table->rowCount += 1;
        table->height += 17;
        table->setCell(0, 0, "甲<乙");
        std::vector<ControlRef> restacked(order.begin() + 1, order.end());
        restacked.push_back(order.front());
        m.setPageOrder(restacked);
        return m;
    }();
    return m;
}

// The attributes of a generated block's tags (" value=好"), and the
// declarations of a generated rule ("left:10px;"), each as the generator
// writes it.
std::vector<std::string> attributesOf(std::string_view block) {
    std::vector<std::string> out;
    PageTokenizer tokens(block);
    PageToken t;
    while (tokens.next(t)) {
        for (const PageAttribute& a : t.attributes) {
            const char* end = a.name.data() + a.name.size();
            for (std::string_view part : {a.equals, a.openQuote, a.value, a.closeQuote})
                if (!part.empty()) end = std::max(end, part.data() + part.size());
            const char* begin = a.lead.empty() ? a.name.data() : a.lead.data();
            out.emplace_back(begin, end);
        }
    }
    return out;
}
std::vector<std::string> declarationsOf(std::string_view rule) {
    std::vector<std::string> out;
    const size_t open = rule.find('{'), close = rule.rfind('}');
    std::string_view body = rule.substr(open + 1, close - open - 1);
    for (size_t semi; (semi = body.find(';')) != std::string_view::npos; body.remove_prefix(semi + 1)) {
        std::string_view d = body.substr(0, semi + 1);
        while (!d.empty() && (d.front() == ' ' || d.front() == '\r' || d.front() == '\n')) d.remove_prefix(1);
        out.emplace_back(d);
    }
    return out;
}

std::string_view blockText(std::string_view code, const std::vector<ComponentBlock>& blocks, std::string_view id, bool rule) {
    for (const ComponentBlock& b : blocks)
        if (b.id == id && b.rule == rule) return code.substr(b.begin, b.end - b.begin);
    return {};
}

// The user's own line in every rule of the design and attribute in every
// element start tag of the design, as a hand would add them.
std::string withHandEdits(const std::string& code, const PageModel& model, Mode mode) {
    const std::vector<ComponentBlock> blocks = componentBlocks(code, model);
    const std::string_view declaration = mode == Mode::Chinese ? " 边框:1px 实线 红色;" : " border:1px solid red;";
    std::string out = code;
    // From the end, so the places before stay where they are.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        const std::string_view text = std::string_view(code).substr(it->begin, it->end - it->begin);
        if (it->rule) {
            out.insert(it->begin + text.find('{') + 1, declaration);
        } else {
            const size_t nameEnd = text.find_first_of(" \t\r\n/>");
            out.insert(it->begin + (nameEnd == std::string_view::npos ? text.size() : nameEnd), " onclick=\"用户()\"");
        }
    }
    return out;
}

// The piece of `page` from `from` through the first `to` after it.
std::string cut(const std::string& page, std::string_view from, std::string_view to) {
    const size_t begin = page.find(from);
    FUZZ_CHECK(begin != std::string::npos);
    const size_t end = page.find(to, begin);
    FUZZ_CHECK(end != std::string::npos);
    return page.substr(begin, end + to.size() - begin);
}

size_t count(std::string_view text, std::string_view what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every "签", "钮", "框" and "格" made "_": no id of the design (nor a gone
// one) can stand in the page any more.
std::string blotted(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (size_t i = 0; i < input.size();) {
        const std::string_view rest = input.substr(i);
        if (rest.starts_with("签") || rest.starts_with("钮") || rest.starts_with("框") || rest.starts_with("格")) {
            out += '_';
            i += std::string_view("签").size();
        } else {
            out += input[i++];
        }
    }
    return out;
}

void check(std::string_view input, Mode mode) {
    const Design& d = design();
    const bool zh = mode == Mode::Chinese;
    const std::string page = generatePageCode(d.model, mode, d.model.settings);
    std::vector<std::string> blocks, sheets;
    for (const std::string& id : d.ids) {
        blocks.push_back(cut(page, std::string(zh ? "<定义元素 身份=" : "<DIV id=") + id + ">", zh ? "</定义元素>\r\n" : "</DIV>\r\n"));
        sheets.push_back(cut(page, std::string(zh ? "<样式表>\r\n#" : "<STYLE>\r\n#") + id + " {", zh ? "</样式表>\r\n" : "</STYLE>\r\n"));
    }
    auto follow = [&](std::string_view code) { return followDesign(code, d.model, mode, d.model.settings, d.gone); };

    const FollowedPage once = follow(input);
    const FollowedPage twice = follow(once.code);
    FUZZ_CHECK(twice.code == once.code);
    FUZZ_CHECK(twice.writtenAgain.empty());
    const std::vector<ComponentBlock> found = componentBlocks(once.code, d.model);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const std::string_view rule = blockText(once.code, found, d.ids[i], true);
        const std::string_view block = blockText(once.code, found, d.ids[i], false);
        for (const std::string& attribute : attributesOf(blocks[i])) FUZZ_CHECK(block.find(attribute) != std::string_view::npos);
        for (const std::string& declaration : declarationsOf(sheets[i])) FUZZ_CHECK(rule.find(declaration) != std::string_view::npos);
    }

    // Hand edits inside the blocks survive a design change.
    const PageModel& changed = changedDesign();
    const std::string edited = withHandEdits(once.code, d.model, mode);
    const std::string after = followDesign(edited, changed, mode, changed.settings, d.gone).code;
    FUZZ_CHECK(followDesign(after, changed, mode, changed.settings, d.gone).code == after);
    const std::vector<ComponentBlock> kept = componentBlocks(after, changed);
    for (const std::string& id : d.ids) {
        FUZZ_CHECK(blockText(after, kept, id, true).find(mode == Mode::Chinese ? "边框:1px 实线 红色;" : "border:1px solid red;") !=
                   std::string_view::npos);
        FUZZ_CHECK(blockText(after, kept, id, false).find(" onclick=\"用户()\"") != std::string_view::npos);
    }

    const std::string clean = blotted(input);
    const FollowedPage added = follow(clean);
    FUZZ_CHECK(added.writtenAgain == d.ids);
    std::string back = added.code;
    for (const std::vector<std::string>* pieces : {&blocks, &sheets}) {
        for (const std::string& piece : *pieces) {
            FUZZ_CHECK(count(back, piece) == 1);
            back.erase(back.find(piece), piece.size());
        }
    }
    FUZZ_CHECK(back == clean);
    FUZZ_CHECK(follow(added.code).code == added.code);
}

}  // namespace

// The page's frame following the design window: following again changes
// nothing, and following back to the page's own settings gives a page that
// follows on to the same as the first did (only the title's text and the
// body's background attributes are the follower's).
void checkFrame(std::string_view input, Mode mode) {
    PageSettings coloured;
    coloured.title = "新 标题";
    coloured.backgroundColourAttribute = " 背景颜色=#336699";
    coloured.backgroundPictureAttribute = " 背景图片=\"图/底.png\"";
    PageSettings plain;
    plain.title = "页";
    const std::string once = followFrame(input, mode, coloured);
    FUZZ_CHECK(followFrame(once, mode, coloured) == once);
    const std::string back = followFrame(once, mode, plain);
    FUZZ_CHECK(followFrame(back, mode, plain) == back);
    FUZZ_CHECK(followFrame(back, mode, coloured) == once);
}

// 检查网页 reads the code as it stands, any bytes: every problem it finds
// in the code lies on one of its lines, and every component a problem
// names is on the page.
void checkChecker(std::string_view code) {
    const PageModel& model = design().model;
    const int lines = static_cast<int>(std::count(code.begin(), code.end(), '\n')) + 1;
    for (const PageProblem& p : checkPage(model, code, {})) {
        FUZZ_CHECK(p.line >= 0 && p.line <= lines);
        FUZZ_CHECK(!p.message.empty());
        for (ControlRef ref : {p.component, p.other}) {
            if (ref == kNoControl) continue;
            const Component* c = model.component(ref);
            FUZZ_CHECK(c != nullptr);
            FUZZ_CHECK(c->key() == (ref == p.component ? p.componentName : p.otherName));
        }
    }
}

void checkPhone(std::string_view input, Mode mode) {
    static const PageModel phone = [] {
        PageModel m = design().model;
        makePhoneLayout(m);
        m.settings.width = 800;
        return m;
    }();
    const std::string block = phoneLayoutBlock(phone, mode, phone.settings);
    const std::string followed = followPhoneLayout(input, phone, mode, phone.settings);
    FUZZ_CHECK(followed.find(block) != std::string::npos);
    FUZZ_CHECK(followPhoneLayoutEdits(followed, phone, mode, phone.settings).empty());
    // Following a design without a phone layout leaves no phone block.
    const std::string without = followPhoneLayout(followed, design().model, mode, design().model.settings);
    FUZZ_CHECK(without.find(block) == std::string::npos || input.find(block) != std::string_view::npos);
    FUZZ_CHECK(followPhoneLayoutEdits(without, design().model, mode, design().model.settings).empty());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    checkChecker(input);
    check(input, Mode::Chinese);
    check(input, Mode::English);
    checkFrame(input, Mode::Chinese);
    checkFrame(input, Mode::English);
    checkPhone(input, Mode::Chinese);
    checkPhone(input, Mode::English);
    return 0;
}
