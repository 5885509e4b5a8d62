#include "designer/component_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>

#include "platform/text_conversion.h"
#include "designer/component_accessibility.h"
#include "document/page_folder.h"
#include "model/page_generator.h"
#include "model/record_rebuild.h"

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
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect all = rect();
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

QPlainTextEdit* newTextWidget(QWidget* surface, bool scrolls) {
    auto* edit = new QPlainTextEdit(surface);
    edit->setTabChangesFocus(true);
    edit->setFocusPolicy(Qt::ClickFocus);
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
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table->setFocusPolicy(Qt::ClickFocus);
    table->setRowCount(std::max(0, c.rowCount));
    table->setColumnCount(std::max(0, c.columnCount));
    return table;
}

QWidget* newWidget(const Component& c, QWidget* surface) {
    switch (c.kind) {
        case ComponentKind::Label: {
            auto* label = new QLabel(surface);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ComponentKind::Button: {
            auto* button = new QPushButton(surface);
            button->setFocusPolicy(Qt::ClickFocus);
            return button;
        }
        case ComponentKind::EditBox:
            return newTextWidget(surface, false);
        case ComponentKind::TextBox:
            return newTextWidget(surface, true);
        case ComponentKind::PictureBox:
            return new PictureBoxWidget(surface);
        case ComponentKind::Table:
            return newTableWidget(c, surface);
        case ComponentKind::RadioButton: {
            auto* radio = new QRadioButton(surface);
            radio->setAutoExclusive(false);  // each keeps the checked state its component has
            radio->setFocusPolicy(Qt::ClickFocus);
            return radio;
        }
        case ComponentKind::CheckBox: {
            auto* check = new QCheckBox(surface);
            check->setFocusPolicy(Qt::ClickFocus);
            return check;
        }
        case ComponentKind::ComboBox: {
            auto* combo = new QComboBox(surface);
            combo->setFocusPolicy(Qt::ClickFocus);
            return combo;
        }
        case ComponentKind::MediaPlayer: {
            auto* player = new MediaPlayerWidget(surface);
            player->setFocusPolicy(Qt::ClickFocus);
            return player;
        }
    }
    return new QWidget(surface);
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

}  // namespace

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
    QWidget* widget = newWidget(component, surface);
    widget->setFont(pageFont());
    const QString key = QString::fromStdString(component.key());
    widget->setObjectName(key);
    widget->setAccessibleName(key);
    widget->setProperty(kHandleProperty, QVariant::fromValue<qlonglong>(component.handle));
    renewAccessibility(widget);
    widget->setAttribute(Qt::WA_DeleteOnClose);
    return widget;
}

void showGeometry(QWidget* widget, const Component& c) {
    widget->setGeometry(c.left, c.top, std::max(0, c.width), std::max(0, c.height));
}

void showContents(QWidget* widget, const Component& c, const ComponentRecord* record) {
    widget->setVisible(c.visible);
    const QString caption = QString::fromStdString(c.caption);
    switch (c.kind) {
        case ComponentKind::Label:
            static_cast<QLabel*>(widget)->setText(caption);
            break;
        case ComponentKind::Button:
            static_cast<QPushButton*>(widget)->setText(caption);
            break;
        case ComponentKind::RadioButton:
        case ComponentKind::CheckBox: {
            auto* button = static_cast<QAbstractButton*>(widget);
            button->setText(caption);
            button->setChecked(c.checked);
            break;
        }
        case ComponentKind::EditBox: {
            auto* edit = static_cast<QPlainTextEdit*>(widget);
            // A single-line box shows its text on one line, without wrapping.
            edit->setLineWrapMode(c.multiLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
            setTextKeepingCursor(edit, contentForWidget(c.content));
            break;
        }
        case ComponentKind::TextBox: {
            auto* edit = static_cast<QPlainTextEdit*>(widget);
            // The size and colour the page gives the text, so it takes the
            // same room here as in the browser.
            if (record) {
                QFont font = edit->font();
                font.setPixelSize(textBoxPixelSize(record->field(10)));
                edit->setFont(font);
                const QColor colour(fromCore(colourTextOf(record->field(8))));
                if (colour.isValid()) {
                    QPalette palette = edit->palette();
                    palette.setColor(QPalette::Text, colour);
                    edit->setPalette(palette);
                }
            }
            setTextKeepingCursor(edit, contentForWidget(c.content));
            break;
        }
        case ComponentKind::PictureBox: {
            QString path;
            if (record && record->field(9) != kUnsetAddress) path = fromCore(record->field(9));
            static_cast<PictureBoxWidget*>(widget)->setPicturePath(path);
            break;
        }
        case ComponentKind::Table:
            showTable(static_cast<QTableWidget*>(widget), c);
            break;
        case ComponentKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(widget);
            QStringList items;
            if (!record) items << QStringLiteral("项目1");
            else for (const std::string& item : comboItems(record->field(8))) items << QString::fromStdString(item);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
            }
            break;
        }
        case ComponentKind::MediaPlayer:
            break;
    }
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
    switch (kind) {
        case ComponentKind::Label: return {64, 20};
        case ComponentKind::Button: return {75, 25};
        case ComponentKind::EditBox: return {120, 24};
        case ComponentKind::PictureBox: return {96, 72};
        case ComponentKind::Table: return {196, 58};
        case ComponentKind::RadioButton: return {88, 22};
        case ComponentKind::CheckBox: return {88, 22};
        case ComponentKind::ComboBox: return {120, 24};
        case ComponentKind::MediaPlayer: return {200, 150};
        case ComponentKind::TextBox: return {160, 80};
    }
    return {64, 20};
}

}  // namespace qingwu::app
