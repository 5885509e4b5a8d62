/*
 * Checks a page design, and optionally the HTML code written for it, and returns a list of
 * problems, each with a severity, a message, an optional fix and a component or line. A Checker
 * first gathers the page's components in page order (back to front), then runs its checks in a
 * fixed order: the page title and background file, a grid sweep for overlapping pairs,
 * per-component checks, radio values, the phone layout, the overlap reports, and last the code
 * scan. The sweep fills what lies under and over each text, which the contrast check and the
 * overlap reports read afterwards. The severity, message and fix text of every problem come from a
 * check table parsed once from data text and looked up by check id. The public colour helpers
 * compute sRGB relative luminance and contrast ratios.
 */
#include "check/page_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "model/property_table.h"
#include "page/page_generator.h"
#include "page/page_tokens.h"
#include "page/phone_layout.h"
#include "page/standard_page.h"
#include "page/style_attribute.h"
#include "page/translator.h"
#include "project/site_pages.h"
#include "text/text.h"

namespace qingwu {

namespace data {
// The check table text that checkRules parses once, on first use.
extern const std::string_view keyword_page_checks;
}

namespace {

using Sv = std::string_view;
using K = ComponentKind;

// ---- The table of checks ----------------------------------------------------

std::optional<Severity> severityOf(Sv word) {
    // The three severity words the table uses; any other word makes readCheckRules drop that line.
    if (word == "错误") return Severity::Error;
    if (word == "警告") return Severity::Warning;
    if (word == "提示") return Severity::Hint;
    return std::nullopt;
}

// Each kept line is "id|severity|message|fix"; blank lines and lines starting with '#' are
// skipped. Only the first three bars split, so the fix may itself hold bars: "a|警告|m|f|x" gives
// the fields a, 警告, m and "f|x". A line with fewer than four fields, or an unknown severity word,
// is dropped without notice.
std::vector<CheckRule> readCheckRules(Sv text) {
    std::vector<CheckRule> rules;
    while (!text.empty()) {
        const Sv line = takeLine(text);
        if (line.empty() || line.front() == '#') continue;
        std::vector<Sv> f;
        size_t start = 0;
        // Stops after three fields so that everything past the third bar stays in the last one.
        for (size_t bar = line.find('|'); bar != Sv::npos && f.size() < 3; bar = line.find('|', start)) {
            f.push_back(line.substr(start, bar - start));
            start = bar + 1;
        }
        f.push_back(line.substr(start));
        const std::optional<Severity> severity = f.size() == 4 ? severityOf(f[1]) : std::nullopt;
        if (!severity) continue;
        rules.push_back({std::string(f[0]), *severity, std::string(f[2]), std::string(f[3])});
    }
    return rules;
}

const CheckRule& ruleOf(Sv id) {
    // Built once, on the first call. The pointers stay valid because they point into the static
    // vector checkRules returns. When two rules share an id, emplace keeps the first.
    static const std::unordered_map<std::string, const CheckRule*> byId = [] {
        std::unordered_map<std::string, const CheckRule*> map;
        for (const CheckRule& rule : checkRules()) map.emplace(rule.id, &rule);
        return map;
    }();
    // An id the table lacks still gives a problem: a warning whose message is just the name, with
    // no fix text.
    static const CheckRule missing{"", Severity::Warning, "{name}", ""};
    const auto found = byId.find(std::string(id));
    return found == byId.end() ? missing : *found->second;
}

using Vars = std::vector<std::pair<Sv, std::string>>;

// The template with each {key} of `vars` filled in; unknown keys stay.
std::string filled(Sv pattern, const Vars& vars) {
    // A '{' with no '}' after it, or whose key is not in vars, is copied as a plain character and
    // scanning resumes just after it. With b known, "{a{b}" first tries key "a{b", copies '{' and
    // 'a', then replaces "{b}". Inserted values are never rescanned, and the first pair with a key
    // wins.
    std::string out;
    out.reserve(pattern.size() + 32);
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            const size_t close = pattern.find('}', i);
            if (close != Sv::npos) {
                const Sv key = pattern.substr(i + 1, close - i - 1);
                const auto var = std::find_if(vars.begin(), vars.end(), [&](const auto& v) { return v.first == key; });
                if (var != vars.end()) {
                    out += var->second;
                    i = close + 1;
                    continue;
                }
            }
        }
        out += pattern[i++];
    }
    return out;
}

// ---- Small helpers -------------------------------------------------------------

bool isBlank(Sv text) { return trimPageBlanks(text).empty(); }

// A value the user never filled in: empty, or the program's XXX in any case.
bool isPlaceholder(Sv value) {
    const Sv t = trimPageBlanks(value);
    return t.empty() || lowerAscii(t) == "xxx";
}

// Edges in page pixels: right and bottom lie just past the box, as intersects expects.
struct Rect {
    int left, top, right, bottom;
};
Rect boxOf(const Component& c) { return {c.left, c.top, c.left + c.width, c.top + c.height}; }
// Half-open boxes: two boxes that only share an edge, where a.right equals b.left, do not
// intersect.
bool intersects(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Compared whole against the trimmed address lowered in ASCII, so each entry is written in lower
// case. An address that is only one of these counts as a link going nowhere.
constexpr Sv kEmptyLinks[] = {"#", "xxx", "http://", "https://", "about:blank", "javascript:;", "javascript:void(0)",
                              "javascript:void(0);", "网页地址"};

// Example: 4.499 becomes floor(449.9) / 100 = 4.49 and reads "4.49"; 4.5 reads "4.5"; 3.0 reads
// "3".
std::string ratioText(double ratio) {
    // Cut, not rounded, so a ratio just short of 4.5 never reads as 4.5.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::floor(ratio * 100) / 100);
    std::string out(text);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

// Text this large (18 pt) needs less contrast.
constexpr int kLargeTextPixels = 24;
// Smaller text is hard to read.
constexpr int kSmallestTextPixels = 12;
// A browser's colour for a link nobody has followed yet.
constexpr std::uint32_t kLinkColour = 0x0000EE;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// How near a label must be to name the control beside or below it.
constexpr int kLabelGapLeft = 40;
constexpr int kLabelGapAbove = 20;
// A label may reach this far into the control's edge, overlapping it slightly, and still count as
// beside or above it.
constexpr int kLabelSlack = 4;
// Past this many components covering one text, they are counted, not listed.
constexpr size_t kCoversListed = 5;
// Overlaps on the phone past this many are not listed.
constexpr size_t kPhoneOverlapsListed = 100;

// The code's problems of one check past this many are not listed.
constexpr size_t kCodeProblemsListed = 100;

// ---- The checker ------------------------------------------------------------------

struct Item {
    const Component* c = nullptr;
    // Null when the model holds no record for the component; checkLink skips such components.
    const ComponentRecord* record = nullptr;
    Rect box{};
    // Set only for visible text, not blank text; see holdsText.
    bool text = false;  // holds text something may cover
};

// What lies under a text, as far as the design knows.
struct Under {
    std::optional<std::uint32_t> colour;  // a colour to measure against
    bool picture = false;                 // a picture: not measurable
    // -1 while nothing measurable was found behind. pair() only ever replaces it with a layer
    // nearer the front, so it ends up naming the frontmost picture or coloured table behind the
    // text.
    int layer = -1;                       // the under-component's place in the page order
};

// The components lying in front of a text: how many, and the first few
// in the page order (the nearest to it), which are named one by one.
struct Covers {
    // Every component in front of the text, listed or not.
    size_t count = 0;
    size_t listed = 0;
    // Kept sorted ascending and filled only up to `listed`.
    std::array<size_t, kCoversListed> nearest{};

    // Pairs arrive in hash-map order, not page order, so a full list swaps out its largest index
    // for a smaller one. With {3,5,7,9,11}, adding 4 gives {3,4,5,7,9}, and adding 12 only raises
    // count.
    void add(size_t front) {
        ++count;
        if (listed < nearest.size()) {
            nearest[listed++] = front;
        } else if (front < nearest.back()) {
            nearest.back() = front;
        } else {
            return;
        }
        std::sort(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(listed));
    }
};

// Holds references to the model, code and context, so it must not outlive them; run() moves the
// problems out, so each Checker runs once.
class Checker {
public:
    Checker(const PageModel& model, Sv code, const CheckContext& context)
        : m_(model), code_(code), ctx_(context) {}

    // The order matters. collect sizes the per-item vectors. sweepPairs fills under_, which
    // checkContrast reads, and covers_, which reportOverlaps reads. checkCode comes last because
    // it sorts only the problems it added itself.
    std::vector<PageProblem> run() {
        collect();
        checkTitle();
        checkPageFile();
        sweepPairs();
        for (size_t i = 0; i < items_.size(); ++i) checkComponent(i);
        checkRadioValues();
        if (hasPhoneLayout(m_)) checkPhone();
        reportOverlaps();
        checkCode();
        return std::move(out_);
    }

private:
    // ---- Gathering ----

    void collect() {
        // An item's index is its place among the resolved components in page order, and the other
        // per-item vectors use the same index.
        const auto& order = m_.pageOrder();
        items_.reserve(order.size());
        for (ControlRef ref : order) {
            const Component* c = m_.component(ref);
            // References the model cannot resolve are skipped, so item indices may differ from
            // positions in pageOrder.
            if (!c) continue;
            Item item;
            item.c = c;
            item.record = m_.findRecord(c->kind, ref);
            item.box = boxOf(*c);
            item.text = holdsText(*c);
            items_.push_back(item);
            // With duplicate keys, emplace keeps the first (the backmost) item.
            byKey_.emplace(c->key(), items_.size() - 1);
        }
        under_.assign(items_.size(), Under{});
        covers_.assign(items_.size(), Covers{});
        // Only a page that sets a background colour changes the default white; a value
        // pageColourRgb cannot read also falls back to white.
        if (!m_.settings.backgroundColourAttribute.empty())
            pageColour_ = pageColourRgb(colourTextOf(m_.settings.windowColourValue)).value_or(kWhite);
    }

    // Only these kinds show text, and text of blanks alone counts as none.
    static bool holdsText(const Component& c) {
        switch (c.kind) {
            case K::Label:
            case K::Button:
            case K::RadioButton:
            case K::CheckBox: return !isBlank(c.caption);
            case K::TextBox:
            case K::EditBox: return !isBlank(c.content);
            default: return false;
        }
    }

    Sv value(const Item& item, Sv id) const { return recordValue(item.record, item.c->kind, id); }

    // Every problem gets "name", "other" and "line" variables. When no item is given, the caller's
    // own "name" is kept and otherwise the page's word is used. Because filled() takes the first
    // match, a name the caller passes still wins over the one appended for an item.
    void add(Sv id, const Item* item, Vars vars, Sv property = {}, std::vector<PropertyChange> changes = {},
             int line = 0, const Item* other = nullptr) {
        // A page of garbage would otherwise list a problem for every tag.
        if (line > 0 && ++inCode_[std::string(id)] > kCodeProblemsListed) return;
        const CheckRule& rule = ruleOf(id);
        PageProblem p;
        p.severity = rule.severity;
        p.id = std::string(id);
        if (item) {
            p.component = item->c->handle;
            p.componentName = item->c->key();
            vars.emplace_back("name", p.componentName);
        } else if (std::none_of(vars.begin(), vars.end(), [](const auto& v) { return v.first == "name"; })) {
            vars.emplace_back("name", "网页");
        }
        if (other) {
            p.other = other->c->handle;
            p.otherName = other->c->key();
            vars.emplace_back("other", p.otherName);
        }
        vars.emplace_back("line", std::to_string(line));
        p.message = filled(rule.message, vars);
        p.fix = filled(rule.fix, vars);
        p.property = std::string(property);
        p.fixChanges = std::move(changes);
        p.line = line;
        out_.push_back(std::move(p));
    }

    // ---- The page ----

    void checkTitle() {
        // A fix that renames the page is offered only when the context knows the page's name. The
        // second case catches the default caption.
        const Sv title = trimPageBlanks(m_.settings.title);
        std::vector<PropertyChange> fix;
        if (!ctx_.pageName.empty()) fix.push_back({kNoControl, "caption", ctx_.pageName});
        if (title.empty()) add("title-empty", nullptr, {}, "caption", fix);
        else if (title == "窗口") add("title-default", nullptr, {{"title", std::string(title)}}, "caption", fix);
    }

    void checkPageFile() {
        const std::string& path = m_.settings.backgroundPicturePath;
        if (path.empty() || fileFound(path)) return;
        add("file-missing", nullptr, {{"name", "网页的背景图片"}, {"file", path}}, "backgroundPicture");
    }

    // ---- Files and links ----

    // Whether the file an address or path names is on disk: an absolute one
    // as it stands, a relative one in the context's folder (without a folder,
    // a page never saved, it cannot be told and counts as found). Addresses
    // on the web are not fetched.
    bool fileFound(Sv stored) {
        const Sv path = trimPageBlanks(stored);
        // Web addresses and scheme-relative "//" addresses are taken as found without any request.
        if (hasUrlScheme(path) || path.starts_with("//")) return true;
        // Cached by the trimmed text, query included, so each distinct address touches the disk
        // once per check.
        const auto cached = files_.find(std::string(path));
        if (cached != files_.end()) return cached->second;
        // The query or fragment is cut off and percent escapes decoded: "img/a%20b.png?v=2" is
        // looked for as "img/a b.png" in the context's folder.
        const std::filesystem::path local(percentDecoded(path.substr(0, path.find_first_of("?#"))));
        bool found = true;
        // An empty path, for example "?x", counts as found. The error_code overload of exists
        // returns false on any error, so an unreadable path counts as missing.
        if (!local.empty() && (local.is_absolute() || !ctx_.folder.empty())) {
            std::error_code error;
            found = std::filesystem::exists(local.is_absolute() ? local : std::filesystem::path(ctx_.folder) / local, error);
        }
        files_.emplace(std::string(path), found);
        return found;
    }

    void checkLink(const Item& item) {
        // Only kinds whose property table has an address property are checked.
        if (!property(item.c->kind, "address")) return;
        const Sv address = value(item, "address");
        if (address == kUnsetAddress || (item.record == nullptr)) return;
        const Sv t = trimPageBlanks(address);
        const std::string lower = lowerAscii(t);
        const bool empty =
            t.empty() || std::find(std::begin(kEmptyLinks), std::end(kEmptyLinks), lower) != std::end(kEmptyLinks);
        // The fix puts the address back to the unset value, which this check skips next time.
        if (empty) {
            add("link-empty", &item, {{"address", std::string(address)}}, "address",
                {{item.c->handle, "address", std::string(kUnsetAddress)}});
            return;
        }
        // In-page anchors and addresses naming a page of the site are not looked for on disk.
        if (t.starts_with("#") || linkedSitePage(t, ctx_.sitePages)) return;
        if (!fileFound(t)) add("link-missing", &item, {{"address", std::string(t)}}, "address");
    }

    void checkFile(const Item& item) {
        const PropertyRule* rule = property(item.c->kind, "path");
        if (!rule) return;
        const Sv path = value(item, "path");
        // A blank path, one equal to the rule's `placed` value, or a placeholder counts as never
        // chosen.
        if (isBlank(path) || path == rule->placed || isPlaceholder(path)) {
            add("file-unset", &item, {}, "path");
            return;
        }
        if (!fileFound(path)) add("file-missing", &item, {{"file", std::string(path)}}, "path");
    }

    // ---- Each component ----

    void checkComponent(size_t i) {
        const Item& item = items_[i];
        const Component& c = *item.c;
        // Description, name, link and file are checked even on hidden components; visibility only
        // gates the layout, size and contrast checks below.
        if (c.kind == K::PictureBox && isPlaceholder(value(item, "description"))) add("img-alt", &item, {}, "description");
        checkName(item);
        checkLink(item);
        checkFile(item);
        if (!c.visible) return;
        checkOutside(item);
        if (c.kind == K::TextBox && !isBlank(c.content)) {
            const int px = textBoxPixelSize(value(item, "fontSize"));
            if (px < kSmallestTextPixels)
                add("small-text", &item, {{"size", std::to_string(px)}}, "fontSize", {{c.handle, "fontSize", "3"}});
        }
        checkContrast(i);
    }

    void checkName(const Item& item) {
        const Component& c = *item.c;
        switch (c.kind) {
            case K::Button:
            case K::CheckBox:
            case K::RadioButton:
                if (isBlank(c.caption)) add("control-name", &item, {}, "caption");
                return;
            case K::EditBox:
            case K::ComboBox:
                // Edit and combo boxes are named by a label near them, not by a caption, so no
                // property or fix is given.
                if (!hasLabelBeside(item)) add("control-name", &item, {});
                return;
            default: return;
        }
    }

    // A label or text box with text just left of the control on its line,
    // or just above it.
    bool hasLabelBeside(const Item& control) {
        // Built once, on first use. The pointers into items_ stay valid because items_ never grows
        // after collect.
        if (!labelsFound_) {
            labelsFound_ = true;
            for (const Item& item : items_)
                if ((item.c->kind == K::Label || item.c->kind == K::TextBox) && item.text && item.c->visible)
                    labels_.push_back(&item);
        }
        const Rect& b = control.box;
        return std::any_of(labels_.begin(), labels_.end(), [&](const Item* label) {
            const Rect& l = label->box;
            // Example: a label whose right edge is at 100 names a control starting at 120 (a gap
            // of 20, no more than 40) if their vertical spans overlap. A label ending at 130 still
            // counts for a control at 128, within the 4-pixel slack.
            const bool left = l.right <= b.left + kLabelSlack && b.left - l.right <= kLabelGapLeft && l.top < b.bottom &&
                              b.top < l.bottom;
            const bool above = l.bottom <= b.top + kLabelSlack && b.top - l.bottom <= kLabelGapAbove &&
                               l.left < b.right && b.left < l.right;
            return left || above;
        });
    }

    // On the phone layout: a component past the screen's edge, and two that
    // overlap there though they do not on the desktop (those the user meant).
    // Swept by top, as the phone column stacks; pairs past the cap are not
    // looked for, so a page piled up on the phone stays quick.
    void checkPhone() {
        struct OnPhone {
            const Item* item;
            Rect box;
        };
        std::vector<OnPhone> shown;
        for (const Item& item : items_) {
            const PhonePlace& ph = item.c->phone;
            // Only components placed, shown and of positive size on the phone take part. The
            // outside check looks at the width alone, never the height.
            if (!item.c->visible || !ph.placed || ph.hidden || ph.width <= 0 || ph.height <= 0) continue;
            const Rect box{ph.left, ph.top, ph.left + ph.width, ph.top + ph.height};
            if (box.left < 0 || box.right > kPhoneWidth) add("phone-outside", &item, {});
            shown.push_back({&item, box});
        }
        // Sorted by top, so the inner loop can stop at the first box starting at or below box i's
        // bottom. Nothing after it in the list can meet box i.
        std::sort(shown.begin(), shown.end(), [](const OnPhone& a, const OnPhone& b) { return a.box.top < b.box.top; });
        size_t reported = 0;
        for (size_t i = 0; i < shown.size() && reported < kPhoneOverlapsListed; ++i)
            for (size_t j = i + 1; j < shown.size() && shown[j].box.top < shown[i].box.bottom; ++j) {
                // A pair is reported only when it meets on the phone but not on the desktop. The
                // later (lower) one is the subject, the earlier one the other.
                if (!intersects(shown[i].box, shown[j].box) || intersects(shown[i].item->box, shown[j].item->box)) continue;
                add("phone-overlap", shown[j].item, {}, {}, {}, 0, shown[i].item);
                if (++reported == kPhoneOverlapsListed) break;
            }
    }

    void checkOutside(const Item& item) {
        const Rect& b = item.box;
        const Component& c = *item.c;
        // A box above or left of the page is reported alone, with a fix moving each negative edge
        // to 0; the far-edge check is then skipped.
        if (b.left < 0 || b.top < 0) {
            std::vector<PropertyChange> fix;
            if (b.left < 0) fix.push_back({c.handle, "left", "0"});
            if (b.top < 0) fix.push_back({c.handle, "top", "0"});
            add("outside-negative", &item, {}, b.left < 0 ? "left" : "top", std::move(fix));
            return;
        }
        const int width = m_.settings.width, height = m_.settings.height;
        // Without a known page size the far edges cannot be checked.
        if (width <= 0 || height <= 0 || (b.right <= width && b.bottom <= height)) return;
        // Moved in as far as it sticks out, where it fits at all.
        std::vector<PropertyChange> fix;
        // Example: a page 800 wide and a component at left 700, width 200, ends at 900, so the fix
        // sets left to 600. A component wider than the page gets no fix.
        if (c.width <= width && c.height <= height) {
            if (b.right > width) fix.push_back({c.handle, "left", std::to_string(width - c.width)});
            if (b.bottom > height) fix.push_back({c.handle, "top", std::to_string(height - c.height)});
        }
        add("outside", &item, {{"width", std::to_string(width)}, {"height", std::to_string(height)}},
            b.right > width ? "left" : "top", std::move(fix));
    }

    // ---- Contrast ----

    std::optional<std::uint32_t> tableColour(const Item& item) const {
        // Only a table with a chosen background has a colour of its own; a value pageColourRgb
        // cannot read gives none.
        if (item.c->kind != K::Table) return std::nullopt;
        const Sv colour = colourTextOf(value(item, "background"));
        if (colour == kUnchosenColour) return std::nullopt;
        return pageColourRgb(colour);
    }

    void checkContrast(size_t i) {
        const Item& item = items_[i];
        const Component& c = *item.c;
        std::uint32_t text = kBlack;
        int px = kPageFontPixels;
        std::optional<std::uint32_t> own;
        // Labels draw black, or the link blue when they hold an address; check and radio boxes
        // draw black. Text boxes use their own colour and size. Tables measure default black text
        // against their own background. Any other kind, buttons included, is not measured.
        switch (c.kind) {
            case K::Label:
                if (!item.text) return;
                if (value(item, "address") != kUnsetAddress) text = kLinkColour;
                break;
            case K::CheckBox:
            case K::RadioButton:
                if (!item.text) return;
                break;
            case K::TextBox:
                if (!item.text) return;
                text = pageColourRgb(colourTextOf(value(item, "colour"))).value_or(kBlack);
                px = textBoxPixelSize(value(item, "fontSize"));
                break;
            case K::Table: {
                bool any = false;
                for (const auto& row : c.cells)
                    for (const std::string& cell : row) any = any || !isBlank(cell);
                if (!any) return;
                own = tableColour(item);
                break;
            }
            default: return;
        }
        const Under& under = under_[i];
        // The background is chosen in this order: the table's own colour, then the frontmost
        // coloured table behind (from pair), then the page colour.
        std::optional<std::uint32_t> back = own ? own : under.colour;
        const std::string& pagePicture = m_.settings.backgroundPicturePath;
        // The contrast cannot be told when a picture lies behind the text. It also cannot be told
        // when nothing lies behind it and the page's background picture exists on disk.
        if (!back && (under.picture || (under.layer < 0 && !pagePicture.empty() && fileFound(pagePicture)))) {
            add("contrast-unknown", &item, {});
            return;
        }
        if (!back) back = pageColour_;
        const double ratio = contrastRatio(text, *back);
        // Text of 24 pixels or more needs 3:1, smaller text 4.5:1. A ratio of 4.49 fails for
        // 16-pixel text but passes at 24.
        const double need = px >= kLargeTextPixels ? 3.0 : 4.5;
        if (ratio >= need) return;
        std::vector<PropertyChange> fix;
        if (c.kind == K::TextBox) {
            // Only a text box gets a fix: black or white, whichever contrasts more with the
            // background, and only if that one meets the need. Black text on a black table gets
            // white, at 21:1.
            const std::uint32_t better = contrastRatio(kBlack, *back) >= contrastRatio(kWhite, *back) ? kBlack : kWhite;
            if (contrastRatio(better, *back) >= need) fix.push_back({c.handle, "colour", better == kBlack ? "#000000" : "#FFFFFF"});
        }
        add("contrast", &item, {{"ratio", ratioText(ratio)}, {"need", ratioText(need)}},
            c.kind == K::TextBox ? "colour" : c.kind == K::Table ? "background" : "", std::move(fix));
    }

    // ---- Pairs of components that lie over each other ----

    // Every pair of visible components whose boxes intersect, each once,
    // found in a grid of cells: a pair is counted in the cell that holds the
    // corner of their common box, so the work grows with the pairs, not with
    // the square of the components.
    void sweepPairs() {
        // Cells about the size of a component, so each lies in a few.
        double sides = 0;
        // Cell side is the mean of each component's larger side, held between 32 and 8192. Sizes
        // 100x50, 200x20 and 10x10 give 310 / 3, about 103.
        for (const Item& item : items_) sides += std::max(item.c->width, item.c->height);
        const double cell = std::clamp(items_.empty() ? 64.0 : sides / static_cast<double>(items_.size()), 32.0, 8192.0);
        const auto cellOf = [cell](int v) { return static_cast<std::int64_t>(std::floor(v / cell)); };
        // Offsets by 2^20 so negative cell numbers fit the two unsigned 32-bit halves of the key;
        // the decoding below subtracts the same offset.
        const auto cellKey = [](std::int64_t x, std::int64_t y) { return static_cast<std::uint64_t>(x + (1 << 20)) << 32 | static_cast<std::uint32_t>(y + (1 << 20)); };
        std::unordered_map<std::uint64_t, std::vector<int>> cells;
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& item = items_[i];
            // Hidden and empty boxes enter no cell, so they never pair, never cover a text, and
            // never lie under one.
            if (!item.c->visible || item.box.right <= item.box.left || item.box.bottom <= item.box.top) continue;
            // right - 1 and bottom - 1 because those edges are exclusive: a box from 0 to 100,
            // with cells of 100, lies in cell 0 only.
            for (std::int64_t x = cellOf(item.box.left); x <= cellOf(item.box.right - 1); ++x)
                for (std::int64_t y = cellOf(item.box.top); y <= cellOf(item.box.bottom - 1); ++y)
                    cells[cellKey(x, y)].push_back(static_cast<int>(i));
        }
        for (const auto& [key, members] : cells) {
            const std::int64_t cx = static_cast<std::int64_t>(key >> 32) - (1 << 20);
            const std::int64_t cy = static_cast<std::int64_t>(key & 0xFFFFFFFFu) - (1 << 20);
            for (size_t a = 0; a < members.size(); ++a) {
                for (size_t b = a + 1; b < members.size(); ++b) {
                    const Rect& x = items_[static_cast<size_t>(members[a])].box;
                    const Rect& y = items_[static_cast<size_t>(members[b])].box;
                    if (!intersects(x, y)) continue;
                    // Two boxes can share several cells, but the top-left corner of their common
                    // box lies in exactly one, which both cover. With 100-pixel cells, boxes
                    // [0,250) and [120,300) share cells 1 and 2, but are handled only in cell 1.
                    if (cellOf(std::max(x.left, y.left)) != cx || cellOf(std::max(x.top, y.top)) != cy) continue;
                    pair(static_cast<size_t>(members[a]), static_cast<size_t>(members[b]));
                }
            }
        }
    }

    // `back` lies behind `front` (the page order) and their boxes meet.
    void pair(size_t a, size_t b) {
        // The lower index lies behind. A back item with text records the front one as covering it.
        const size_t back = std::min(a, b), front = std::max(a, b);
        if (items_[back].text) covers_[back].add(front);
        Under& under = under_[front];
        // Pairs come in no set order, so a back component behind the one already recorded is
        // ignored. Kinds other than pictures and coloured tables leave the record unchanged.
        if (static_cast<int>(back) < under.layer) return;
        const Item& item = items_[back];
        if (item.c->kind == K::PictureBox) under = {std::nullopt, true, static_cast<int>(back)};
        else if (std::optional<std::uint32_t> colour = tableColour(item)) under = {colour, false, static_cast<int>(back)};
    }

    void reportOverlaps() {
        for (size_t i = 0; i < covers_.size(); ++i) {
            const Covers& covers = covers_[i];
            // One overlap problem per listed cover, then one more counting the rest: with eight
            // covers, five are named and "count" is 3.
            for (size_t k = 0; k < covers.listed; ++k) add("overlap", &items_[i], {}, {}, {}, 0, &items_[covers.nearest[k]]);
            if (covers.count > covers.listed)
                add("overlap-many", &items_[i], {{"count", std::to_string(covers.count - covers.listed)}});
        }
    }

    // ---- Forms ----

    bool sendsForm() const {
        for (const Item& item : items_)
            if (item.c->kind == K::Button && value(item, "buttonType") == "提交按钮") return true;
        return false;
    }

    // Reported once, on the first radio button. This happens only when every radio button's
    // caption is blank or equal to its key and the page has a submit button; any radio button with
    // its own caption ends the check at once.
    void checkRadioValues() {
        const Item* first = nullptr;
        for (const Item& item : items_) {
            if (item.c->kind != K::RadioButton) continue;
            const Sv caption = trimPageBlanks(item.c->caption);
            if (!caption.empty() && caption != item.c->key()) return;
            if (!first) first = &item;
        }
        if (first && sendsForm()) add("radio-value", first, {}, "caption");
    }

    // ---- The code ----

    // A form control of the code, by the name it sends.
    struct Control {
        // The name the control sends and the line of its tag.
        std::string name;
        int line;
    };

    void checkCode() {
        if (code_.empty()) return;
        // Problems from index `first` onward come from the code; the stable sort at the end orders
        // only those by line, ties keeping the order they were found in.
        const size_t first = out_.size();
        PageTokenizer tokens(code_);
        PageToken token;
        size_t counted = 0;
        int line = 1;
        struct Pending {
            std::string element, tag;
            int line = 0;
        };
        std::optional<Pending> raw;
        std::vector<Control> controls;
        bool submit = false;
        bool openTagSeen = false;
        // Counts newlines only between the last position and this piece, so tokens must point into
        // code_ in rising order. The whole scan stays linear that way.
        const auto lineAt = [&](Sv piece) {
            const size_t at = static_cast<size_t>(piece.data() - code_.data());
            line += static_cast<int>(std::count(code_.begin() + static_cast<std::ptrdiff_t>(counted),
                                                code_.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
            counted = at;
            return line;
        };
        while (tokens.next(token)) {
            const int at = lineAt(token.source);
            switch (token.kind) {
                case PageTokenKind::Comment:
                    if (!commentClosed(token.source)) add("code-comment", nullptr, {}, {}, {}, at);
                    break;
                case PageTokenKind::StartTag:
                case PageTokenKind::EndTag: {
                    const std::string element = pageElementName(token.name);
                    const bool start = token.kind == PageTokenKind::StartTag;
                    const std::string shown = std::string(token.opener) + std::string(token.name) + ">";
                    if (!isKnownPageElement(element)) add("code-tag", componentNamed(token), {{"tag", shown}}, {}, {}, at);
                    // The latest raw-text start tag is remembered until its matching end tag.
                    // plaintext is left out because nothing ends it. A start still open when the
                    // code ends is reported at its own line.
                    if (start && isRawTextElement(element) && element != "plaintext") raw = Pending{element, shown, at};
                    else if (!start && raw && element == raw->element) raw.reset();
                    if (start) formControl(token, element, at, controls, submit);
                    break;
                }
                case PageTokenKind::Text: textTags(token.source, at, openTagSeen); break;
                default: break;
            }
        }
        if (raw) add("code-unclosed", nullptr, {{"tag", raw->tag}}, {}, {}, raw->line);
        // Shared names matter only in a form that can be sent, which the code shows by a submit or
        // image input.
        if (submit) reportSharedNames(controls);
        std::stable_sort(out_.begin() + static_cast<std::ptrdiff_t>(first), out_.end(),
                         [](const PageProblem& a, const PageProblem& b) { return a.line < b.line; });
    }

    static bool commentClosed(Sv comment) {
        // Short of seven bytes, only "<!-->" and "<!--->" are complete comments; anything else
        // must end in "-->".
        return comment == "<!-->" || comment == "<!--->" || (comment.size() >= 7 && comment.ends_with("-->"));
    }

    // The component whose element a tag names by its id, if any.
    const Item* componentNamed(const PageToken& token) const {
        // The first id attribute decides, even when no component has that key.
        for (const PageAttribute& a : token.attributes) {
            if (lowerAscii(attributeName(a.name)) != "id") continue;
            return itemOfKey(a.value);
        }
        return nullptr;
    }

    const Item* itemOfKey(Sv key) const {
        const auto found = byKey_.find(std::string(key));
        return found == byKey_.end() ? nullptr : &items_[found->second];
    }

    static std::string attributeName(Sv raw) {
        // A Chinese keyword attribute is compared by its English name, anything else by its own
        // name lowered.
        const Sv english = translator::attributeKeyword(raw);
        return english.empty() ? lowerAscii(raw) : lowerAscii(english);
    }

    void formControl(const PageToken& token, const std::string& element, int line, std::vector<Control>& controls,
                     bool& submit) const {
        if (element != "input" && element != "select" && element != "textarea") return;
        // An input without a type is a text input; select and textarea use the element's name as
        // their type. A keyword type value is translated before lowering.
        std::string name, type = element == "input" ? "text" : element;
        for (const PageAttribute& a : token.attributes) {
            const std::string attribute = attributeName(a.name);
            if (attribute == "name") name = std::string(a.value);
            else if (attribute == "type") type = lowerAscii(translator::translateValue("type", a.value));
        }
        if (type == "submit" || type == "image") submit = true;
        // Controls of these types share a name on purpose (radio groups, buttons), so only the
        // others are checked for shared names.
        static const std::unordered_set<std::string> kGrouped = {"radio", "checkbox", "submit", "reset", "button", "image", "hidden"};
        if (!name.empty() && !kGrouped.contains(type)) controls.push_back({std::move(name), line});
    }

    void reportSharedNames(const std::vector<Control>& controls) {
        std::unordered_set<std::string> seen, reported;
        for (const Control& control : controls) {
            if (seen.insert(control.name).second || !reported.insert(control.name).second) continue;
            add("form-names", itemOfKey(control.name), {{"control", control.name}}, {}, {}, control.line);
        }
    }

    // In the page's text: a "<" and a letter is a tag that never ends (the
    // reader found no ">" for it); "<" before a word in Chinese characters
    // and a ">" is a keyword the reader does not know.
    void textTags(Sv text, int line, bool& openTagSeen) {
        size_t counted = 0;
        for (size_t at = text.find('<'); at != Sv::npos; at = text.find('<', at + 1)) {
            // Skips a '/' so end tags are read the same way; a '<' at the very end of the text
            // ends the scan.
            const size_t nameStart = at + 1 + (at + 1 < text.size() && text[at + 1] == '/' ? 1 : 0);
            if (nameStart >= text.size()) break;
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                                text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
            counted = at;
            const int here = line;
            const auto lead = static_cast<unsigned char>(text[nameStart]);
            if (std::isalpha(lead)) {
                // Only the first unclosed tag in the whole code is reported, since a missing '>'
                // usually makes the rest of the code read as text.
                if (openTagSeen) continue;
                openTagSeen = true;
                // Shown up to the first space or line break, at most 24 bytes.
                const Sv shown = text.substr(at, std::min<size_t>(text.find_first_of(" \r\n", at) - at, 24));
                add("code-open-tag", nullptr, {{"tag", std::string(shown)}}, {}, {}, here);
                continue;
            }
            // Below 0xC0 the byte is ASCII other than a letter, or not the first byte of a
            // multi-byte UTF-8 character, so no keyword starts here.
            if (lead < 0xC0) continue;
            size_t end = nameStart;
            // The name runs at most 65 bytes and stops at a space, '>', '<', a line break or the
            // three-byte sequence also tested here.
            while (end < text.size() && end - nameStart <= 64 && text[end] != ' ' && text[end] != '>' && text[end] != '<' &&
                   text[end] != '\r' && text[end] != '\n' && !text.substr(end).starts_with("\xEF\xBC\x9E"))
                ++end;
            // A name that is too long, or that runs to the end of the text, is not taken as a
            // keyword.
            if (end - nameStart > 64 || end >= text.size()) continue;
            // Only a name closed by '>' or by that sequence is reported, not one cut off by a
            // space, '<' or a line break.
            if (text[end] != '>' && !text.substr(end).starts_with("\xEF\xBC\x9E")) continue;
            add("code-keyword", nullptr, {{"tag", std::string(text.substr(at, end + 1 - at))}}, {}, {}, here);
        }
    }

    const PageModel& m_;
    Sv code_;
    const CheckContext& ctx_;
    std::vector<Item> items_;  // in the page order, back to front
    std::vector<Under> under_;
    std::vector<Covers> covers_;  // what covers each item's text
    std::vector<const Item*> labels_;  // what may name a control, once looked for
    bool labelsFound_ = false;
    std::unordered_map<std::string, size_t> byKey_;  // a component's key: its item
    // fileFound's cache: trimmed address text to whether it was found.
    std::unordered_map<std::string, bool> files_;
    std::uint32_t pageColour_ = kWhite;
    std::unordered_map<std::string, size_t> inCode_;  // problems of each check found in the code
    std::vector<PageProblem> out_;
};

double channel(std::uint32_t value) {
    // sRGB linearisation of one 0–255 channel: 0 gives 0 and 255 gives 1.
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::string_view severityWord(Severity severity) {
    // The inverse of severityOf; a value outside the three reads as a hint.
    switch (severity) {
        case Severity::Error: return "错误";
        case Severity::Warning: return "警告";
        case Severity::Hint: return "提示";
    }
    return "提示";
}

const std::vector<CheckRule>& checkRules() {
    // Parsed once, on the first call, and kept for the program's life; ruleOf holds pointers into
    // it.
    static const std::vector<CheckRule> rules = readCheckRules(data::keyword_page_checks);
    return rules;
}

std::optional<std::uint32_t> pageColourRgb(std::string_view colourText) {
    // Only "#RRGGBB" is read, digits in either case: "#1A2b3C" gives 0x1A2B3C, while "#fff" or a
    // colour name gives nothing.
    if (colourText.size() != 7 || colourText[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    for (char c : colourText.substr(1)) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return std::nullopt;
        rgb = rgb << 4 | static_cast<std::uint32_t>(digit);
    }
    return rgb;
}

double relativeLuminance(std::uint32_t rgb) {
    // Weighted sum of the linear channels: white gives 1 and black 0.
    return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double contrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // From 1 to 21 whichever order the colours come in: black on white is (1 + 0.05) / (0 + 0.05)
    // = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<PageProblem> checkPage(const PageModel& model, std::string_view htmlCode, const CheckContext& context) {
    // A fresh Checker for each call, so no cache or count carries over between pages.
    return Checker(model, htmlCode, context).run();
}

bool hasErrors(const std::vector<PageProblem>& problems) {
    return std::any_of(problems.begin(), problems.end(), [](const PageProblem& p) { return p.severity == Severity::Error; });
}

std::string problemSummary(const std::vector<PageProblem>& problems) {
    if (problems.empty()) return "检查网页：没有发现问题";
    size_t counts[3] = {0, 0, 0};
    // Each severity's underlying value serves as an index into the three counters.
    for (const PageProblem& p : problems) ++counts[static_cast<size_t>(p.severity)];
    std::string line = "检查网页：";
    for (Severity severity : {Severity::Error, Severity::Warning, Severity::Hint}) {
        const size_t n = counts[static_cast<size_t>(severity)];
        if (n == 0) continue;
        // A separator goes only between parts: 2 errors and 5 hints read "检查网页：2 个错误，5 个提示".
        if (line.size() > std::string_view("检查网页：").size()) line += "，";
        line += std::to_string(n) + " 个" + std::string(severityWord(severity));
    }
    return line;
}

}  // namespace qingwu
