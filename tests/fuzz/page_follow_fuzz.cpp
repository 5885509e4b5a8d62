// The page's code following the design, on any bytes as the code and one
// small design (标签1, 按钮1 sending a form under a caption in quotes,
// 标签2; 标签9 and 按钮7 deleted),
// in both modes. The promises:
//   - following is idempotent: the followed page followed again is itself,
//     with nothing written again;
//   - every block and rule the generator writes for the design is in it;
//   - on a page that holds none of the design's ids (the input with the
//     ids' characters blotted out), following only adds each block and rule
//     exactly once and changes no byte of the page: taken out again, the
//     page is as it was, and every block is reported written again;
//   - the page's frame (title, body background) following the design
//     window is idempotent and reversible.

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "model/page_follow.h"
#include "model/page_generator.h"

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
        d.ids = {"标签1", "标签2", "按钮1"};
        return d;
    }();
    return d;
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

// Every "签" and "钮" made "_": no id of the design (nor a gone one) can stand
// in the page any more.
std::string blotted(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (size_t i = 0; i < input.size();) {
        const std::string_view rest = input.substr(i);
        if (rest.starts_with("签") || rest.starts_with("钮")) {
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
    for (size_t i = 0; i < blocks.size(); ++i) {
        FUZZ_CHECK(once.code.find(blocks[i]) != std::string::npos);
        // The rule may have gone into a sheet the user shares with others.
        FUZZ_CHECK(once.code.find(sheets[i].substr(sheets[i].find('#'), sheets[i].rfind('<') - sheets[i].find('#'))) !=
                   std::string::npos);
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzzInput(data, size);
    check(input, Mode::Chinese);
    check(input, Mode::English);
    checkFrame(input, Mode::Chinese);
    checkFrame(input, Mode::English);
    return 0;
}
