#include "designer/component_accessibility.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

#include "designer/component_widgets.h"

namespace qingwu::app {

namespace {

bool isPlacedComponent(QObject* object) { return componentWidgetOf(object) == object; }

// A placed combo box: named by its key; its value is the item on show.
class PlacedComboBox : public QAccessibleWidget {
public:
    explicit PlacedComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        const auto* combo = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name) return combo->accessibleName();
        if (t == QAccessible::Value) return combo->currentText();
        return QAccessibleWidget::text(t);
    }
};

// A placed label: named by its key, its caption read as its text.
class PlacedLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PlacedLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return caption();
        return QAccessibleWidget::text(t);
    }

    // The caption, read only.
    QString text(int startOffset, int endOffset) const override {
        return caption().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(caption().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        return {};
    }

private:
    QString caption() const { return static_cast<const QLabel*>(widget())->text(); }
};

// The toolkit asks about every object, some of them still being made in
// libraries of their own (the browser pane's parts); only the two class
// names concern us, so other objects are never touched.
QAccessibleInterface* placedComponentInterface(const QString& className, QObject* object) {
    const bool comboBox = className == QLatin1String("QComboBox");
    if (!comboBox && className != QLatin1String("QLabel")) return nullptr;
    if (!object || !object->isWidgetType() || !isPlacedComponent(object)) return nullptr;
    if (comboBox) return new PlacedComboBox(static_cast<QComboBox*>(object));
    return new PlacedLabel(static_cast<QLabel*>(object));
}

}  // namespace

void installComponentAccessibility() { QAccessible::installFactory(placedComponentInterface); }

void renewAccessibility(QWidget* widget) {
    // The toolkit may have made the widget's interface while the widget was
    // being built, before it was known as a placed component; dropped, it
    // is made again through the factory above.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace qingwu::app
