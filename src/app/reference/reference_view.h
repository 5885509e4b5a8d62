#pragma once
// The reference library on the "支持库" tab: a search field above the tree
// "支持库_树型框" of the keywords the program knows. Selecting a node tells
// the window to show the information page and, where the node has one, the
// description of its keyword.

#include <QWidget>
#include <vector>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace qingwu::app {

class ReferenceView : public QWidget {
    Q_OBJECT
public:
    explicit ReferenceView(QWidget* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }
    QLineEdit* searchField() const { return m_search; }

signals:
    // A node was selected: the information page comes to the front.
    void nodeSelected();
    // The description to show for the node selected last.
    void descriptionChosen(const QString& paneText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillTree();
    void onReferenceNodeSelected(QTreeWidgetItem* current);
    void onSearchTextChanged(const QString& text);
    void showWholeTree();
    void showMatches(const QString& text);
    void moveIntoResults();
    bool matches(size_t node, const QString& text);
    const std::vector<QString>& englishNames();

    QLineEdit* m_search = nullptr;
    QTreeWidget* m_tree = nullptr;
    std::vector<QTreeWidgetItem*> m_items;  // by node index
    std::vector<QString> m_englishNames;    // by node index, read on the first search
};

}  // namespace qingwu::app
