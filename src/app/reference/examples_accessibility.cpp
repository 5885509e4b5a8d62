#include "reference/examples_accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPointer>
#include <vector>

namespace qingwu::app {

namespace {

using Open = std::function<void(QListWidgetItem*)>;

// The lists whose items a screen reader may press, with what pressing does.
QHash<const QObject*, Open>& pressableLists() {
    static QHash<const QObject*, Open> lists;
    return lists;
}

// One item of a pressable list. It follows its item through the list's
// model, so once the item is removed the reader is invalid and presses
// nothing, rather than reaching a deleted item.
class PressableItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PressableItem(QListWidget* list, const QModelIndex& index) : m_list(list), m_index(index) {}

    // -1 once the item is gone.
    int row() const { return isValid() ? m_index.row() : -1; }
    bool belongsTo(const QListWidget* list) const { return m_list == list; }

    bool isValid() const override { return m_list && m_index.isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        const QListWidgetItem* shown = item();
        if (!shown) return {};
        if (t == QAccessible::Name) return shown->text();
        if (t == QAccessible::Description) return shown->toolTip();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const QListWidgetItem* shown = item();
        if (!shown) return {};
        const QRect place = m_list->visualItemRect(shown);
        return {m_list->viewport()->mapToGlobal(place.topLeft()), place.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const QListWidgetItem* shown = item();
        if (!shown) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = shown->isSelected();
        s.focused = m_list->hasFocus() && m_list->currentItem() == shown;
        s.disabled = !m_list->isEnabled() || !(shown->flags() & Qt::ItemIsEnabled);
        s.invisible = !m_list->isVisible();
        s.offscreen = !m_list->viewport()->rect().intersects(m_list->visualItemRect(shown));
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override {
        if (!isValid()) return {};
        return {pressAction(), setFocusAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Press is a click: the item becomes the current one and opens. Focus
    // only moves to it, as the arrow keys would.
    void doAction(const QString& action) override {
        QListWidgetItem* target = item();
        if (!target) return;
        if (action == setFocusAction()) {
            m_list->setCurrentItem(target);
            m_list->setFocus();
        } else if (action == pressAction()) {
            const Open open = pressableLists().value(m_list.data());
            if (!open) return;
            m_list->setCurrentItem(target);
            open(target);
        }
    }

private:
    QListWidgetItem* item() const { return isValid() ? m_list->itemFromIndex(m_index) : nullptr; }

    QPointer<QListWidget> m_list;
    QPersistentModelIndex m_index;
};

// The list itself, with its items as its children (the toolkit's list
// interface makes items of its own that cannot be pressed).
class PressableList : public QAccessibleWidget {
public:
    explicit PressableList(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~PressableList() override {
        for (QAccessible::Id id : m_items) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return list()->count(); }

    // The same reader each time for an item, as a screen reader keeps it
    // by its id. The lists are short, so a walk through the readers made
    // so far is cheap; readers of removed items are let go on the way.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= list()->count()) return nullptr;
        PressableItem* found = nullptr;
        for (auto it = m_items.begin(); it != m_items.end();) {
            auto* item = static_cast<PressableItem*>(QAccessible::accessibleInterface(*it));
            if (!item || !item->isValid()) {
                if (item) QAccessible::deleteAccessibleInterface(*it);
                it = m_items.erase(it);
                continue;
            }
            if (item->row() == index) found = item;
            ++it;
        }
        if (found) return found;
        auto* made = new PressableItem(list(), list()->model()->index(index, 0));
        m_items.push_back(QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* item = dynamic_cast<const PressableItem*>(child);
        return item && item->belongsTo(list()) ? item->row() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!list()->viewport()->rect().contains(at)) return nullptr;
        QListWidgetItem* item = list()->itemAt(at);
        return item ? child(list()->row(item)) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        if (list()->hasFocus() && list()->currentItem()) return child(list()->currentRow());
        return QAccessibleWidget::focusChild();
    }

private:
    QListWidget* list() const { return static_cast<QListWidget*>(widget()); }

    mutable std::vector<QAccessible::Id> m_items;
};

QAccessibleInterface* pressableListInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QListWidget") || !pressableLists().contains(object)) return nullptr;
    return new PressableList(static_cast<QListWidget*>(object));
}

}  // namespace

void makeItemsPressable(QListWidget* list, std::function<void(QListWidgetItem*)> open) {
    static const bool installed = (QAccessible::installFactory(pressableListInterface), true);
    Q_UNUSED(installed);
    pressableLists().insert(list, std::move(open));
    QObject::connect(list, &QObject::destroyed, [list] { pressableLists().remove(list); });
    // A reader the toolkit made for the list before now would be kept;
    // dropped, the next one comes from the factory above.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(list);
    if (made && !dynamic_cast<PressableList*>(made)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace qingwu::app
