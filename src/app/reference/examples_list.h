#pragma once
// The examples list "例程_列表框": the example files of the examples
// folders, read once at start-up. Choosing one (a click, Enter, or a screen
// reader's press) asks for it to be opened like a saved file of its language.

#include <QObject>
#include <QStringList>

#include "platform/syntax.h"

class QListWidget;
class QListWidgetItem;

namespace qingwu::app {

class ExamplesList : public QObject {
    Q_OBJECT
public:
    explicit ExamplesList(QListWidget* list, QObject* parent = nullptr);

    // Lists the examples of the folders, each folder's files in name order.
    void fillExamplesList(const QStringList& folders);
    // Every file found in the folders, listed or not.
    const QStringList& examplePaths() const { return m_examplePaths; }

signals:
    void exampleChosen(Language language, const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onExampleSelected(QListWidgetItem* item);

    QListWidget* m_list;
    QStringList m_examplePaths;
};

}  // namespace qingwu::app
