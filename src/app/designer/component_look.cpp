/*
 * Turns a component's styles into a style sheet rule, a text alignment and a drop shadow on its
 * widget. styleLook builds the rule from the styles map in a fixed order, adding control defaults
 * first and border fallbacks as a browser would. showStyles puts that rule after the kind's own
 * look, which setKindLook stores on the widget as a property, so setKindLook must run first for
 * the kind's look to be kept. Alignment goes to labels and text edits directly, and only two known
 * shadow values produce an effect.
 */
#include "designer/component_look.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>
#include <QVariant>

#include "platform/text_conversion.h"

namespace qingwu::app {
namespace {

// Holds the kind's style sheet so showStyles can append the styles' rule to it instead of
// replacing it.
const char* const kKindLookProperty = "qingwu_kind_look";
// Marks the component's own widget, so the styles' rule selects it and no
// widget inside it (a combo box's list, a text box's scroll bars).
const char* const kOwnBoxProperty = "qingwuOwnBox";

// A missing style gives an empty view, and every caller treats empty as unset.
std::string_view styleOf(const Component& c, std::string_view id) {
    const auto it = c.styles.find(id);
    return it == c.styles.end() ? std::string_view() : std::string_view(it->second);
}

// A control draws its own box; given a background, a border or corners, a
// browser draws it as plain CSS from its default look, as here.
QString controlDefaults(ComponentKind kind) {
    switch (kind) {
        case ComponentKind::Button:
            return QStringLiteral("border:2px outset #767676;background-color:#EFEFEF;padding:1px 6px;");
        case ComponentKind::EditBox:
        case ComponentKind::ComboBox: return QStringLiteral("border:2px inset #767676;background-color:#FFFFFF;");
        default: return {};
    }
}

// Any one of these switches a control to its plain CSS defaults, so a button with only a radius
// still gets the outset border and grey background.
bool hasBoxStyle(const Component& c) {
    for (std::string_view id : {"backgroundColor", "borderWidth", "borderColor", "borderStyle", "borderRadius"}) {
        if (!styleOf(c, id).empty()) return true;
    }
    return false;
}

// Any other value, including an unset one, aligns left.
Qt::Alignment horizontalAlignment(std::string_view align) {
    if (align == "center") return Qt::AlignHCenter;
    if (align == "right") return Qt::AlignRight;
    return Qt::AlignLeft;
}

// The shadow a browser draws for the style's offset, blur and colour.
void showShadow(QWidget* widget, std::string_view shadow) {
    struct Look {
        std::string_view css;
        qreal dy;
        qreal blur;
        int alpha;
    };
    // Only these exact strings give a shadow; any other value removes a drop shadow the widget has
    // but leaves other effects alone.
    static constexpr Look kLooks[] = {{"0px 1px 4px #00000040", 1, 4, 0x40}, {"0px 4px 12px #00000080", 4, 12, 0x80}};
    const Look* look = nullptr;
    for (const Look& l : kLooks) {
        if (l.css == shadow) look = &l;
    }
    if (!look) {
        if (qobject_cast<QGraphicsDropShadowEffect*>(widget->graphicsEffect())) widget->setGraphicsEffect(nullptr);
        return;
    }
    // The existing effect is reused so repeated calls do not stack new effects.
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsDropShadowEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOffset(0, look->dy);
    effect->setBlurRadius(look->blur);
    effect->setColor(QColor(0, 0, 0, look->alpha));
}

void showAlignment(QWidget* widget, std::string_view align) {
    const Qt::Alignment horizontal = horizontalAlignment(align);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // Labels keep their text at the top whatever the horizontal choice.
        label->setAlignment(horizontal | Qt::AlignTop);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        QTextOption option = edit->document()->defaultTextOption();
        // The default text option is set only when it differs.
        if (option.alignment() != horizontal) {
            option.setAlignment(horizontal);
            edit->document()->setDefaultTextOption(option);
        }
    }
}

}  // namespace

void setKindLook(QWidget* widget, const QString& look) { widget->setProperty(kKindLookProperty, look); }

// Declarations are appended in order, control defaults first, so a later style overrides a default
// as a later CSS declaration does.
QString styleLook(const Component& c, bool link) {
    if (c.styles.empty()) return {};
    QString d;
    const auto add = [&d](const char* name, const QString& value) {
        d += QLatin1String(name) + QLatin1Char(':') + value + QLatin1Char(';');
    };
    // Sizes are stored bare, so fontSize 14 becomes font-size:14px;.
    const auto px = [](std::string_view v) { return fromCore(v) + QStringLiteral("px"); };
    if (hasBoxStyle(c)) d += controlDefaults(c.kind);
    if (const std::string_view font = styleOf(c, "fontFamily"); !font.empty())
        add("font-family", QLatin1Char('"') + fromCore(font) + QLatin1Char('"'));
    if (const std::string_view size = styleOf(c, "fontSize"); !size.empty()) add("font-size", px(size));
    if (const std::string_view bold = styleOf(c, "bold"); !bold.empty()) add("font-weight", fromCore(bold));
    if (const std::string_view italic = styleOf(c, "italic"); !italic.empty()) add("font-style", fromCore(italic));
    // A link keeps its own letter colour, so the text colour is left out.
    if (const std::string_view colour = styleOf(c, "color"); !colour.empty() && !link) add("color", fromCore(colour));
    if (const std::string_view back = styleOf(c, "backgroundColor"); !back.empty())
        add("background-color", fromCore(back));
    // A border as a browser draws it: a width alone is a solid line, a line
    // alone is medium (3 px), and its colour is the text's unless chosen.
    const std::string_view width = styleOf(c, "borderWidth");
    const std::string_view line = styleOf(c, "borderStyle");
    const std::string_view borderColour = styleOf(c, "borderColor");
    if (!width.empty() || !line.empty()) {
        const bool control = !controlDefaults(c.kind).isEmpty();
        // The width falls back to 2px on a control and 3px otherwise; for example a dashed style
        // alone on a label gives border-width:3px; border-style:dashed; and border-color from the
        // text colour or #000000.
        add("border-width", !width.empty() ? px(width) : control ? QStringLiteral("2px") : QStringLiteral("3px"));
        add("border-style", !line.empty() ? fromCore(line) : QStringLiteral("solid"));
        const std::string_view text = styleOf(c, "color");
        add("border-color", !borderColour.empty() ? fromCore(borderColour)
                            : !text.empty()       ? fromCore(text)
                            : control             ? QStringLiteral("#767676")
                                                  : QStringLiteral("#000000"));
    } else if (!borderColour.empty() && !controlDefaults(c.kind).isEmpty()) {
        add("border-color", fromCore(borderColour));
    }
    if (const std::string_view radius = styleOf(c, "borderRadius"); !radius.empty()) add("border-radius", px(radius));
    if (const std::string_view padding = styleOf(c, "padding"); !padding.empty()) add("padding", px(padding));
    // Only a button takes text-align here; labels and text edits get alignment from showAlignment.
    if (const std::string_view align = styleOf(c, "textAlign"); !align.empty() && c.kind == ComponentKind::Button)
        add("text-align", fromCore(align));
    if (d.isEmpty()) return {};
    // The attribute selector matches only widgets marked by showStyles, giving for example
    // *[qingwuOwnBox="true"] { font-size:14px; }.
    QString rule = QStringLiteral("*[%1=\"true\"] { %2 }").arg(QLatin1String(kOwnBoxProperty), d);
    // A table's cells take its letters' colour, over the black its kind gives them.
    if (c.kind == ComponentKind::Table && !styleOf(c, "color").empty())
        rule += QStringLiteral(" *[%1=\"true\"]::item { color:%2; }")
                    .arg(QLatin1String(kOwnBoxProperty), fromCore(styleOf(c, "color")));
    return rule;
}

void showStyles(QWidget* widget, const Component& c, bool link) {
    // Marking the widget first lets its rule select it.
    widget->setProperty(kOwnBoxProperty, true);
    const QString own = styleLook(c, link);
    const QString kind = widget->property(kKindLookProperty).toString();
    const QString look = own.isEmpty() ? kind : kind + QLatin1Char(' ') + own;
    // An unchanged look is not set again.
    if (widget->styleSheet() != look) widget->setStyleSheet(look);
    showAlignment(widget, styleOf(c, "textAlign"));
    showShadow(widget, styleOf(c, "boxShadow"));
}

}  // namespace qingwu::app
