#include "designer/component_widgets.h"

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "platform/text_conversion.h"
#include "designer/component_accessibility.h"
#include "designer/component_look.h"
#include "document/page_folder.h"
#include "page/page_generator.h"
#include "model/table_grid.h"
#include "model/property_table.h"
#include "model/record_rebuild.h"
#include "text/text.h"

namespace qingwu::app {
namespace {

const char* const kHandleProperty = "qingwu_component_handle";


// A picture box: its picture file scaled into the box, or a placeholder that
// says what goes there.
class PictureBoxWidget : public QFrame {
public:
    explicit PictureBoxWidget(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }

    void setPicturePath(const QString& path) {
        if (path == m_path) return;
        m_path = path;
        m_picture = QPixmap();
        if (!path.isEmpty()) m_picture.load(picturePathOnDisk(path));
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect inside = contentsRect();
        if (!m_picture.isNull()) {
            painter.drawPixmap(inside, m_picture);
            return;
        }
        painter.fillRect(inside, QColor(0xEE, 0xEE, 0xEE));
        // A little landscape: sun and hills, as picture placeholders show.
        painter.setRenderHint(QPainter::Antialiasing);
        const int side = std::min(inside.width(), inside.height());
        if (side >= 16) {
            const QRectF art(inside.center().x() - side / 2.0 + 2, inside.center().y() - side / 2.0 + 2, side - 4,
                             side - 4);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xF0, 0xB0, 0x30));
            painter.drawEllipse(QPointF(art.left() + art.width() * 0.3, art.top() + art.height() * 0.3),
                                art.width() * 0.1, art.height() * 0.1);
            QPainterPath hills;
            hills.moveTo(art.left(), art.bottom());
            hills.lineTo(art.left() + art.width() * 0.35, art.top() + art.height() * 0.45);
            hills.lineTo(art.left() + art.width() * 0.6, art.top() + art.height() * 0.7);
            hills.lineTo(art.left() + art.width() * 0.8, art.top() + art.height() * 0.5);
            hills.lineTo(art.right(), art.bottom());
            hills.closeSubpath();
            painter.setBrush(QColor(0x5A, 0x9A, 0x5A));
            painter.drawPath(hills);
        }
    }

private:
    QString m_path;
    QPixmap m_picture;
};

// A media player as a page shows it: a dark screen with a play mark above a
// control bar with play button, position bar and volume.
class MediaPlayerWidget : public QWidget {
public:
    explicit MediaPlayerWidget(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The box its styles give it (background, border), around the player.
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect all = contentsRect();
        const int barHeight = std::min(24, std::max(0, all.height() / 3));
        const QRect screen(all.left(), all.top(), all.width(), all.height() - barHeight);
        const QRect bar(all.left(), screen.bottom() + 1, all.width(), barHeight);
        painter.fillRect(screen, QColor(0x10, 0x10, 0x18));
        painter.fillRect(bar, QColor(0x3A, 0x3A, 0x44));

        const qreal mark = std::min(screen.width(), screen.height()) / 4.0;
        if (mark >= 4) {
            const QPointF c = QRectF(screen).center();
            painter.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(c, mark, mark);
            QPolygonF play({c + QPointF(-mark * 0.35, -mark * 0.5), c + QPointF(mark * 0.55, 0),
                            c + QPointF(-mark * 0.35, mark * 0.5)});
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xDD, 0xDD, 0xDD));
            painter.drawPolygon(play);
        }
        if (barHeight >= 8) {
            const qreal h = barHeight;
            const QPointF p(bar.left() + h * 0.35, bar.top() + h * 0.25);
            painter.setBrush(QColor(0xEE, 0xEE, 0xEE));
            painter.drawPolygon(QPolygonF({p, p + QPointF(h * 0.45, h * 0.25), p + QPointF(0, h * 0.5)}));
            const qreal trackLeft = bar.left() + h * 1.2;
            const qreal trackRight = bar.right() - h * 1.6;
            if (trackRight > trackLeft) {
                painter.fillRect(QRectF(trackLeft, bar.top() + h * 0.45, trackRight - trackLeft, 3),
                                 QColor(0x90, 0x90, 0x99));
                painter.fillRect(QRectF(trackLeft, bar.top() + h * 0.45, (trackRight - trackLeft) * 0.3, 3),
                                 QColor(0x4A, 0x9A, 0xEA));
            }
            const qreal v = bar.right() - h * 1.3;
            painter.drawPolygon(QPolygonF({QPointF(v, bar.top() + h * 0.4), QPointF(v + h * 0.25, bar.top() + h * 0.4),
                                           QPointF(v + h * 0.5, bar.top() + h * 0.2),
                                           QPointF(v + h * 0.5, bar.top() + h * 0.8),
                                           QPointF(v + h * 0.25, bar.top() + h * 0.6),
                                           QPointF(v, bar.top() + h * 0.6)}));
        }
    }
};

// An edit box or a text box holds plain text: a paste takes the text of
// whatever the clipboard holds and nothing else. The toolkit's own paste
// reads past a clipboard that holds no text (an empty one, a picture) and
// crashes; here such a paste does nothing.
class PlainTextField : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override { return source && source->hasText(); }
    void insertFromMimeData(const QMimeData* source) override {
        if (!source || !source->hasText()) return;
        textCursor().insertText(source->text());
        ensureCursorVisible();
    }
    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        data->setText(textCursor().selection().toPlainText());
        return data;
    }
};

QPlainTextEdit* newTextWidget(QWidget* surface, bool scrolls) {
    auto* edit = new PlainTextField(surface);
    edit->setTabChangesFocus(true);
    // Typed into only in the editing mode, which gives it the focus.
    edit->setFocusPolicy(Qt::NoFocus);
    // An edit box is as low as a line of text: scroll bars would fill it.
    if (!scrolls) {
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->document()->setDocumentMargin(2);
    }
    return edit;
}

QTableWidget* newTableWidget(const Component& c, QWidget* surface) {
    auto* table = new QTableWidget(surface);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // The rows and columns take the sizes the page states for them (see
    // showTableWidget); the cells are drawn by the table's look (its border,
    // spacing and colours).
    for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    table->setShowGrid(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table->setFocusPolicy(Qt::NoFocus);
    table->setRowCount(std::max(0, c.rowCount));
    table->setColumnCount(std::max(0, c.columnCount));
    return table;
}

QWidget* makeLabel(const Component&, QWidget* surface) {
    auto* label = new QLabel(surface);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The page gives a label's block its width, so a long caption wraps there.
    label->setWordWrap(true);
    return label;
}

QWidget* makeButton(const Component&, QWidget* surface) {
    auto* button = new QPushButton(surface);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

QWidget* makeEditBox(const Component&, QWidget* surface) { return newTextWidget(surface, false); }
// A text box is text straight on the page, with no field around it.
QWidget* makeTextBox(const Component&, QWidget* surface) {
    QPlainTextEdit* edit = newTextWidget(surface, true);
    edit->setFrameShape(QFrame::NoFrame);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->document()->setDocumentMargin(0);
    edit->viewport()->setAutoFillBackground(false);
    setKindLook(edit, QStringLiteral("QPlainTextEdit { background: transparent; }"));
    return edit;
}
QWidget* makePictureBox(const Component&, QWidget* surface) { return new PictureBoxWidget(surface); }
QWidget* makeTable(const Component& c, QWidget* surface) { return newTableWidget(c, surface); }

QWidget* makeRadioButton(const Component&, QWidget* surface) {
    auto* radio = new QRadioButton(surface);
    radio->setAutoExclusive(false);  // each keeps the checked state its component has
    radio->setFocusPolicy(Qt::ClickFocus);
    return radio;
}

QWidget* makeCheckBox(const Component&, QWidget* surface) {
    auto* check = new QCheckBox(surface);
    check->setFocusPolicy(Qt::ClickFocus);
    return check;
}

QWidget* makeComboBox(const Component&, QWidget* surface) {
    auto* combo = new QComboBox(surface);
    combo->setFocusPolicy(Qt::NoFocus);
    // A browser draws a drop-down list on a white field.
    QPalette palette = combo->palette();
    palette.setColor(QPalette::Button, Qt::white);
    combo->setPalette(palette);
    return combo;
}

QWidget* makeMediaPlayer(const Component&, QWidget* surface) {
    auto* player = new MediaPlayerWidget(surface);
    player->setFocusPolicy(Qt::ClickFocus);
    return player;
}

void setTextKeepingCursor(QPlainTextEdit* edit, const QString& text) {
    if (edit->toPlainText() == text) return;
    const QSignalBlocker quiet(edit);
    edit->setPlainText(text);
    edit->moveCursor(QTextCursor::End);
}

void showTable(QTableWidget* table, const Component& c) {
    const QSignalBlocker quiet(table);
    table->setRowCount(std::max(0, c.rowCount));
    table->setColumnCount(std::max(0, c.columnCount));
    if (c.rowHeight > 0) table->verticalHeader()->setDefaultSectionSize(c.rowHeight);
    if (c.columnWidth > 0) table->horizontalHeader()->setDefaultSectionSize(c.columnWidth);
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString text = QString::fromStdString(c.cell(row, column));
            QTableWidgetItem* item = table->item(row, column);
            if (!item) {
                table->setItem(row, column, new QTableWidgetItem(text));
            } else if (item->text() != text) {
                item->setText(text);
            }
        }
    }
}

// A colour the record holds, or an invalid colour where none was chosen.
QColor chosenColour(const ComponentRecord* record, ComponentKind kind, std::string_view id) {
    const std::string_view value = recordValue(record, kind, id);
    if (!record || value == kUnchosenColour) return {};
    return QColor(fromCore(colourTextOf(value)));
}

// A label with an address is a link: a browser draws it blue and underlined.
bool isLink(const Component& c, const ComponentRecord* record) {
    if (c.kind != ComponentKind::Label || !record) return false;
    const std::string_view address = recordValue(record, c.kind, "address");
    return !address.empty() && address != kUnsetAddress;
}

// What each kind's widget shows of its component and record.
void showLabel(QWidget* widget, const Component& c, const ComponentRecord* record) {
    auto* label = static_cast<QLabel*>(widget);
    label->setText(QString::fromStdString(c.caption));
    const bool link = isLink(c, record);
    QFont font = label->font();
    font.setUnderline(link);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, link ? QColor(0x00, 0x00, 0xEE) : QColor(Qt::black));
    label->setPalette(palette);
}

void showButton(QWidget* widget, const Component& c, const ComponentRecord*) {
    static_cast<QAbstractButton*>(widget)->setText(QString::fromStdString(c.caption));
}

void showChoice(QWidget* widget, const Component& c, const ComponentRecord*) {
    auto* button = static_cast<QAbstractButton*>(widget);
    button->setText(QString::fromStdString(c.caption));
    button->setChecked(c.checked);
}

void showEditBox(QWidget* widget, const Component& c, const ComponentRecord*) {
    auto* edit = static_cast<QPlainTextEdit*>(widget);
    // A single-line box shows its text on one line, without wrapping.
    edit->setLineWrapMode(c.multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setTextKeepingCursor(edit, contentForWidget(c.content));
}

void showTextBox(QWidget* widget, const Component& c, const ComponentRecord* record) {
    auto* edit = static_cast<QPlainTextEdit*>(widget);
    // The size and colour the page gives the text, so it takes the same room
    // here as in the browser.
    if (record) {
        QFont font = edit->font();
        font.setPixelSize(textBoxPixelSize(recordValue(record, c.kind, "fontSize")));
        font.setFamilies(textBoxFamilies(recordValue(record, c.kind, "font")));
        edit->setFont(font);
        const QColor colour(fromCore(colourTextOf(recordValue(record, c.kind, "colour"))));
        if (colour.isValid()) {
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Text, colour);
            edit->setPalette(palette);
        }
    }
    setTextKeepingCursor(edit, contentForWidget(c.content));
    // The browser shows an empty text box as nothing at all; a faint outline
    // keeps it findable on the design window.
    const QString look = c.content.empty() ? QStringLiteral("QPlainTextEdit { background: transparent; border: 1px dotted #B0B0B0; }")
                                           : QStringLiteral("QPlainTextEdit { background: transparent; }");
    setKindLook(edit, look);
}

void showPictureBox(QWidget* widget, const Component& c, const ComponentRecord* record) {
    const std::string_view path = recordValue(record, c.kind, "path");
    static_cast<PictureBoxWidget*>(widget)->setPicturePath(path == kUnsetAddress ? QString() : fromCore(path));
}

// A table as a browser draws one from its attributes: an outer border of
// `border` pixels (raised, or flat in the border colour when one was
// chosen), `spacing` between the cells, each cell framed by one sunken pixel,
// and the background colour, where one was chosen, behind it all.
QString tableLook(const Component& c, const ComponentRecord* record) {
    const int border = std::clamp(parseNumber(recordValue(record, c.kind, "border")), 0, 100);
    const int spacing = std::clamp(parseNumber(recordValue(record, c.kind, "spacing")), 0, 100);
    const QColor borderColour = chosenColour(record, c.kind, "borderColour");
    const QColor background = chosenColour(record, c.kind, "background");
    const QString edge = borderColour.isValid() ? QStringLiteral("solid %1").arg(borderColour.name())
                                                : QStringLiteral("outset gray");
    const QString cellEdge = borderColour.isValid() ? QStringLiteral("solid %1").arg(borderColour.name())
                                                    : QStringLiteral("inset gray");
    const QString fill = background.isValid() ? background.name() : QStringLiteral("transparent");
    QString look = QStringLiteral("QTableWidget { border: %1px %2; background: %3; padding: 0 %4px %4px 0; }")
                       .arg(border)
                       .arg(edge, fill)
                       .arg(spacing);
    look += QStringLiteral("QTableWidget > QWidget { background: transparent; }");
    look += QStringLiteral("QTableWidget::item { margin: %1px 0 0 %1px; border: %2px %3; color: black; }")
                .arg(spacing)
                .arg(border > 0 ? 1 : 0)
                .arg(cellEdge);
    return look;
}

// Each row and column as the page states it: its cells' share of the box
// and the spacing before them, empty or not.
void sizeTableSections(QTableWidget* table, const Component& c, const ComponentRecord* record) {
    const int border = std::clamp(parseNumber(recordValue(record, c.kind, "border")), 0, 100);
    const int spacing = std::clamp(parseNumber(recordValue(record, c.kind, "spacing")), 0, 100);
    const TableGrid grid = tableGrid(c.width, c.height, table->rowCount(), table->columnCount(), border, spacing);
    for (int row = 0; row < table->rowCount(); ++row)
        table->verticalHeader()->resizeSection(row, grid.rowHeights[size_t(row)] + spacing);
    for (int column = 0; column < table->columnCount(); ++column)
        table->horizontalHeader()->resizeSection(column, grid.columnWidths[size_t(column)] + spacing);
}

void showTableWidget(QWidget* widget, const Component& c, const ComponentRecord* record) {
    auto* table = static_cast<QTableWidget*>(widget);
    setKindLook(table, tableLook(c, record));
    showTable(table, c);
    sizeTableSections(table, c, record);
}

void showComboBox(QWidget* widget, const Component& c, const ComponentRecord* record) {
    auto* combo = static_cast<QComboBox*>(widget);
    const std::string_view itemsText = record ? recordValue(record, c.kind, "items") : property(c.kind, "items")->placed;
    QStringList items;
    for (const std::string& item : comboItems(itemsText)) items << QString::fromStdString(item);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (shown != items) {
        combo->clear();
        combo->addItems(items);
    }
}

// A player's picture lies inside the border and padding its styles give it.
void showMediaPlayer(QWidget* widget, const Component& c, const ComponentRecord*) {
    const auto pixels = [&c](const char* id) {
        const auto it = c.styles.find(id);
        return it == c.styles.end() ? 0 : std::clamp(parseNumber(it->second), 0, 1000);
    };
    const bool bordered = c.styles.contains("borderWidth") || c.styles.contains("borderStyle");
    const int border = c.styles.contains("borderWidth") ? pixels("borderWidth") : bordered ? 3 : 0;
    const int inset = (c.styles.contains("borderStyle") && c.styles.at("borderStyle") == "none" ? 0 : border) +
                      pixels("padding");
    widget->setContentsMargins(inset, inset, inset, inset);
}

// How the design window draws each kind: the widget it makes and what the
// widget shows. In component-box order.
struct KindWidgets {
    ComponentKind kind;
    QWidget* (*make)(const Component&, QWidget*);
    void (*show)(QWidget*, const Component&, const ComponentRecord*);
};

using K = ComponentKind;
constexpr std::array<KindWidgets, kKindCount> kKindWidgets = {{
    {K::Label, makeLabel, showLabel},
    {K::Button, makeButton, showButton},
    {K::EditBox, makeEditBox, showEditBox},
    {K::PictureBox, makePictureBox, showPictureBox},
    {K::Table, makeTable, showTableWidget},
    {K::RadioButton, makeRadioButton, showChoice},
    {K::CheckBox, makeCheckBox, showChoice},
    {K::ComboBox, makeComboBox, showComboBox},
    {K::MediaPlayer, makeMediaPlayer, showMediaPlayer},
    {K::TextBox, makeTextBox, showTextBox},
}};
static_assert([] {
    for (size_t i = 0; i < kKindWidgets.size(); ++i) {
        if (kindIndex(kKindWidgets[i].kind) != static_cast<int>(i)) return false;
    }
    return true;
}());

const KindWidgets& widgetsOf(ComponentKind kind) { return kKindWidgets[static_cast<size_t>(kindIndex(kind))]; }

}  // namespace

QStringList textBoxFamilies(std::string_view font) {
    QStringList families;
    if (!font.empty() && font != "默认") families << fromCore(font);
    for (std::string_view family : kPageFontFamilies) families << fromCore(family);
    return families;
}

QString contentForWidget(const std::string& content) {
    QString text = QString::fromStdString(content);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string contentForModel(const QString& text) {
    QString content = text;
    content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    content.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return content.toStdString();
}

// The font every generated page states, so a caption takes the same room
// on the design window as in the browser.
static const QFont& pageFont() {
    static const QFont font = [] {
        QFont f;
        QStringList families;
        for (std::string_view family : kPageFontFamilies) families << fromCore(family);
        f.setFamilies(families);
        f.setPixelSize(kPageFontPixels);
        return f;
    }();
    return font;
}

QWidget* createComponentWidget(const Component& component, QWidget* surface) {
    // The toolkit asks the factory installed last first, and the
    // application installs its own when it starts: ours goes in after it.
    static const bool readable = (installComponentAccessibility(), true);
    (void)readable;
    QWidget* widget = widgetsOf(component.kind).make(component, surface);
    widget->setFont(pageFont());
    const QString key = QString::fromStdString(component.key());
    widget->setObjectName(key);
    widget->setAccessibleName(key);
    widget->setProperty(kHandleProperty, QVariant::fromValue<qlonglong>(component.handle));
    renewAccessibility(widget);
    widget->setAttribute(Qt::WA_DeleteOnClose);
    return widget;
}

bool takesTyping(ComponentKind kind) {
    return kind == ComponentKind::EditBox || kind == ComponentKind::TextBox || kind == ComponentKind::Table ||
           kind == ComponentKind::ComboBox;
}

void allowTyping(QWidget* widget, bool editing) { widget->setFocusPolicy(editing ? Qt::StrongFocus : Qt::NoFocus); }

void showGeometry(QWidget* widget, const Component& c) {
    widget->setGeometry(c.left, c.top, std::max(0, c.width), std::max(0, c.height));
}

void showContents(QWidget* widget, const Component& c, const ComponentRecord* record) {
    widget->setVisible(c.visible);
    widgetsOf(c.kind).show(widget, c, record);
    showStyles(widget, c, isLink(c, record));
}

void showLock(QWidget* widget, bool locked) {
    const Qt::CursorShape shape = locked ? Qt::ForbiddenCursor : Qt::ArrowCursor;
    widget->setCursor(shape);
    for (QWidget* inner : widget->findChildren<QWidget*>()) inner->setCursor(shape);
}

ControlRef handleOfWidget(const QObject* object) {
    for (; object; object = object->parent()) {
        const QVariant handle = object->property(kHandleProperty);
        if (handle.isValid()) return handle.toLongLong();
    }
    return kNoControl;
}

QWidget* componentWidgetOf(QObject* object) {
    for (; object; object = object->parent()) {
        if (object->property(kHandleProperty).isValid()) return qobject_cast<QWidget*>(object);
    }
    return nullptr;
}

QSize defaultComponentSize(ComponentKind kind) {
    const KindInfo& info = kindInfo(kind);
    return {info.placedWidth, info.placedHeight};
}

}  // namespace qingwu::app
