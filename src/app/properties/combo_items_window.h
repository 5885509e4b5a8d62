#pragma once
// The items window of a combo box, opened by "添加组合框项目标签": one item
// per line in its edit box; "确定" stores them as the combo box's items,
// "取消" changes nothing.

#include <QDialog>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace qingwu::app {

class ComboItemsWindow : public QDialog {
    Q_OBJECT
public:
    // items: the items text of the record (items joined by ",").
    ComboItemsWindow(const QString& items, QWidget* parent);

    // The new items text, or nothing when the window was cancelled.
    static std::optional<QString> editItems(QWidget* parent, const QString& items);

    QString itemsText() const;

    void accept() override;

private:
    QPlainTextEdit* m_edit;
    QLabel* m_problem;
};

}  // namespace qingwu::app
