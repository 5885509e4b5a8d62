/*
 * Fills a list widget with the example files found in the given folders and reports the one chosen
 * through exampleChosen, with its language and path. A click, Enter or Return on the current item,
 * and a screen reader's press all go through onExampleSelected, which reads the path and language
 * stored on the item itself.
 */
#include "reference/examples_list.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

#include "platform/text_conversion.h"
#include "reference/examples.h"
#include "reference/examples_accessibility.h"

namespace qingwu::app {
namespace {

// The data roles on each item: the file path, and the language as its int value.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLanguageRole = Qt::UserRole + 1;


}  // namespace

ExamplesList::ExamplesList(QListWidget* list, QObject* parent) : QObject(parent), m_list(list) {
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemClicked, this, &ExamplesList::onExampleSelected);
    // A screen reader's press opens an example as a click does.
    makeItemsPressable(m_list, [self = QPointer<ExamplesList>(this)](QListWidgetItem* item) {
        // The QPointer drops a press that arrives after this object is destroyed.
        if (self) self->onExampleSelected(item);
    });
}

void ExamplesList::fillExamplesList(const QStringList& folders) {
    m_list->clear();
    m_examplePaths.clear();
    for (const QString& folder : folders) {
        for (const reference::ExampleFile& file : reference::listExampleFolder(folder.toStdString())) {
            m_examplePaths << fromCore(file.path);
            // A file with no language is still recorded in m_examplePaths but gets no list item.
            if (!file.language) continue;
            auto* item = new QListWidgetItem(fromCore(file.name), m_list);
            item->setData(kPathRole, fromCore(file.path));
            item->setData(kLanguageRole, static_cast<int>(*file.language));
            item->setToolTip(fromCore(file.path));
        }
    }
}

// The item knows its own file, so only that file opens, whatever other
// names contain its name.
void ExamplesList::onExampleSelected(QListWidgetItem* item) {
    // currentItem() can be null, for example on Enter in an empty list.
    if (!item) return;
    emit exampleChosen(static_cast<Language>(item->data(kLanguageRole).toInt()), item->data(kPathRole).toString());
}

bool ExamplesList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            onExampleSelected(m_list->currentItem());
            // Enter and Return are consumed here so the list does not handle them as well; every
            // other key passes on.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qingwu::app
