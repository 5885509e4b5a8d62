/*
 * Lays out the phone column: readingOrder groups components into rows by their desktop top and
 * height and reads each row left to right, phoneSize turns a component into its column width and
 * height, and layOut splits the components into refined ones that stay put, placed ones that flow
 * again in phone order, and fresh ones. flowColumn then stacks each list below the last item,
 * pushing each box past any refined box it would overlap. Every run writes the results into
 * Component::phone, and setPhonePlace marks a component refined so later runs leave it alone.
 */
#include "page/phone_layout.h"

#include <algorithm>
#include <numeric>

#include "model/property_table.h"
#include "model/record_rebuild.h"
#include "page/page_generator.h"
#include "text/text.h"

namespace qingwu {

namespace {

using K = ComponentKind;

struct Box {
    int left, top, width, height;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    // Strict comparisons: boxes that only share an edge do not overlap, so a box placed exactly at
    // another's bottom is allowed.
    bool overlaps(const Box& o) const {
        return left < o.right() && o.left < right() && top < o.bottom() && o.top < bottom();
    }
};

int styleNumber(const Component& c, std::string_view id, int otherwise) {
    const auto it = c.styles.find(id);
    return it == c.styles.end() ? otherwise : parseNumber(it->second);
}

bool growsWithText(K kind) { return kind == K::Label || kind == K::TextBox; }
bool keepsAspect(K kind) { return kind == K::PictureBox || kind == K::MediaPlayer; }

// The font size the page gives the component's text.
int fontPixels(const PageModel& model, const Component& c) {
    int pixels = kPageFontPixels;
    if (c.kind == K::TextBox)
        pixels = textBoxPixelSize(recordValue(model.findRecord(c.kind, c.handle), c.kind, "fontSize"));
    // At least 1, so a zero or negative font size never reaches the row arithmetic.
    return std::max(1, styleNumber(c, "fontSize", pixels));
}

// The bytes a UTF-8 character takes, from its lead byte.
size_t characterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    // A stray continuation byte (0x80–0xBF) counts as one byte, so the loop always advances.
    return lead >= 0xC0 ? 2 : 1;
}

// One line's width in hundredths of an em.
long long lineWidth(std::string_view line) {
    long long width = 0;
    for (size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // Widths are in hundredths of an em: ASCII 0.55 em, any other character 1 em.
        width += lead < 0x80 ? 55 : 100;
        i += characterLength(lead);
    }
    return width;
}

Box placeOf(const Component& c) { return {c.phone.left, c.phone.top, c.phone.width, c.phone.height}; }

bool takesRoom(const Component& c) { return c.phone.placed && !c.phone.hidden; }

}  // namespace

bool hasPhoneLayout(const PageModel& model) {
    for (ComponentKind kind : allKinds())
        for (const Component& c : model.components(kind))
            if (c.phone.placed) return true;
    return false;
}

std::vector<ControlRef> readingOrder(const PageModel& model) {
    std::vector<const Component*> all;
    for (ControlRef ref : model.pageOrder())
        if (const Component* c = model.component(ref)) all.push_back(c);
    // Stable, so components with equal tops keep their page order.
    std::stable_sort(all.begin(), all.end(), [](const Component* a, const Component* b) { return a->top < b->top; });
    std::vector<ControlRef> order;
    order.reserve(all.size());
    for (size_t start = 0; start < all.size();) {
        // A row: every component that begins above the row's bottom so far.
        size_t end = start + 1;
        int bottom = all[start]->top + all[start]->height;
        // The row's bottom grows as members join. Example: A at top 0 with height 50, then B at
        // top 40 with height 30, raise the bottom to 70. C at top 60 joins the row, while D at top
        // 70 starts the next row.
        while (end < all.size() && all[end]->top < bottom) {
            bottom = std::max(bottom, all[end]->top + all[end]->height);
            ++end;
        }
        std::stable_sort(all.begin() + static_cast<long>(start), all.begin() + static_cast<long>(end),
                         [](const Component* a, const Component* b) { return a->left < b->left; });
        for (size_t i = start; i < end; ++i) order.push_back(all[i]->handle);
        start = end;
    }
    return order;
}

int estimatedTextHeight(std::string_view text, int fontPixels, int width) {
    fontPixels = std::max(1, fontPixels);
    // Ceiling division of needed by room gives rows. Example: ten ASCII characters at 16 px need
    // 550×16 = 8800, and a width of 50 gives room 5000, so 2 rows.
    const long long room = std::max(1, width) * 100LL;  // hundredths of an em times pixels
    long long rows = 0;
    std::string_view rest = text;
    // The do-while counts at least one row even for empty text.
    do {
        std::string_view line = takeLine(rest);
        const long long needed = lineWidth(line) * fontPixels;
        rows += std::max(1LL, (needed + room - 1) / room);
    } while (!rest.empty());
    // Rows × 1.5 em, rounded. Example: 2 rows at 16 px give (96 + 1) / 2 = 48.
    const long long height = (rows * fontPixels * 3 + 1) / 2;
    // Capped so the height stays within int and within reach.
    return static_cast<int>(std::min<long long>(height, kFarthestPlace));
}

PhoneSize phoneSize(const PageModel& model, const Component& c) {
    if (growsWithText(c.kind)) {
        // Border and padding take room inside the box.
        const int inset = 2 * (styleNumber(c, "borderWidth", 0) + styleNumber(c, "padding", 0));
        const std::string_view text = c.kind == K::Label ? c.caption : c.content;
        const int needed = estimatedTextHeight(text, fontPixels(model, c), kPhoneColumnWidth - inset) + inset;
        return {kPhoneColumnWidth, std::max({c.height, needed, kMinimumComponentSize})};
    }
    const int width = std::clamp(c.width, kMinimumComponentSize, kPhoneColumnWidth);
    // The width test avoids dividing by zero; a zero-width picture falls through to the plain
    // size.
    if (keepsAspect(c.kind) && c.width > 0) {
        // Height scaled to the clamped width, rounded to nearest. Example: 600×300 narrowed to 358
        // gives (107400 + 300) / 600 = 179.
        const long long height = (static_cast<long long>(c.height) * width + c.width / 2) / c.width;
        return {width, std::max(kMinimumComponentSize, static_cast<int>(height))};
    }
    return {width, std::max(c.height, kMinimumComponentSize)};
}

namespace {

// Places each of `flow` below the last, starting at `top`, around the
// boxes in `fixed`; returns the bottom of the last.
int flowColumn(PageModel& model, const std::vector<ControlRef>& flow, const std::vector<Box>& fixed, int top) {
    for (ControlRef ref : flow) {
        Component* c = model.component(ref);
        const PhoneSize size = phoneSize(model, *c);
        Box box{kPhoneMargin, top, size.width, size.height};
        // Repeated until no fixed box overlaps, because moving below one box can land on another
        // earlier in the list. The box only moves down, so the loop ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Box& f : fixed) {
                if (!box.overlaps(f)) continue;
                box.top = f.bottom() + kPhoneGap;
                moved = true;
            }
        }
        c->phone.placed = true;
        c->phone.left = box.left;
        c->phone.top = box.top;
        c->phone.width = box.width;
        c->phone.height = box.height;
        top = box.bottom() + kPhoneGap;
    }
    return top;
}

void layOut(PageModel& model, bool keepPhoneOrder) {
    std::vector<Box> fixed;
    std::vector<ControlRef> placed, fresh;
    int end = kPhoneMargin;
    for (ControlRef ref : readingOrder(model)) {
        Component* c = model.component(ref);
        // Refined, placed and visible components are obstacles. When keeping order, placed visible
        // ones reflow. Components not yet placed are fresh, and so are visible ones when making
        // afresh. Hidden placed components join no list and keep their place.
        if (c->phone.refined && c->phone.placed) {
            if (!c->phone.hidden) fixed.push_back(placeOf(*c));
        } else if (keepPhoneOrder && c->phone.placed) {
            if (!c->phone.hidden) placed.push_back(ref);
        } else if (!c->phone.hidden || !c->phone.placed) {
            fresh.push_back(ref);
        }
        // The end excludes hidden components, so they take no room.
        if (keepPhoneOrder && takesRoom(*c)) end = std::max(end, c->phone.top + c->phone.height + kPhoneGap);
    }
    // The phone order of those already placed: top to bottom, then left to right.
    std::stable_sort(placed.begin(), placed.end(), [&](ControlRef a, ControlRef b) {
        const Component* x = model.component(a);
        const Component* y = model.component(b);
        return std::pair(x->phone.top, x->phone.left) < std::pair(y->phone.top, y->phone.left);
    });
    // When making afresh, placed is empty, so this returns kPhoneMargin.
    const int bottom = flowColumn(model, placed, fixed, kPhoneMargin);
    // New components go below everything the column holds, refined ones too.
    for (const Box& f : fixed) end = std::max(end, f.bottom() + kPhoneGap);
    // When making afresh, every non-refined component flows from the top margin.
    flowColumn(model, fresh, fixed, keepPhoneOrder ? std::max(end, bottom) : kPhoneMargin);
}

}  // namespace

void makePhoneLayout(PageModel& model) { layOut(model, false); }

void updatePhoneLayout(PageModel& model) {
    // Without any phone place the page keeps having none.
    if (hasPhoneLayout(model)) layOut(model, true);
}

void setPhonePlace(Component& c, int left, int top, int width, int height) {
    c.phone.placed = true;
    c.phone.refined = true;
    // The place is clamped into ±kFarthestPlace and the size into [kMinimumComponentSize,
    // kFarthestPlace].
    c.phone.left = std::clamp(left, -kFarthestPlace, kFarthestPlace);
    c.phone.top = std::clamp(top, -kFarthestPlace, kFarthestPlace);
    c.phone.width = std::clamp(width, kMinimumComponentSize, kFarthestPlace);
    c.phone.height = std::clamp(height, kMinimumComponentSize, kFarthestPlace);
}

void setHiddenOnPhone(Component& c, bool hidden) { c.phone.hidden = hidden; }

}  // namespace qingwu
