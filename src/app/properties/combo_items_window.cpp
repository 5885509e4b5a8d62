/*
 * A modal dialog that edits a combo box's items, one per line. The constructor splits the stored
 * items text with comboItems into lines. accept checks each line and, on the first bad one, shows
 * a message and keeps the window open. editItems runs the dialog and, on acceptance, joins the
 * lines back with joinComboItems.
 */
#include "properties/combo_items_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/record_rebuild.h"

namespace qingwu::app {

namespace {

QPushButton* addButton(QDialogButtonBox* buttons, const QString& text, const QString& name,
                       QDialogButtonBox::ButtonRole role) {
    QPushButton* button = buttons->addButton(text, role);
    button->setObjectName(name);
    return button;
}

// Splits on '\n' only, so an empty text gives one empty line. Each line is converted to UTF-8.
std::vector<std::string> linesOf(const QString& text) {
    std::vector<std::string> lines;
    for (const QString& line : text.split(u'\n')) lines.push_back(line.toStdString());
    return lines;
}

}  // namespace

ComboItemsWindow::ComboItemsWindow(const QString& items, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("组合框项目窗口"));
    setWindowTitle(QStringLiteral("组合框项目"));
    setModal(true);

    auto* hint = new QLabel(QStringLiteral("每行一个项目："), this);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName(QStringLiteral("项目_编辑框"));
    m_edit->setAccessibleName(m_edit->objectName());
    QStringList lines;
    for (const std::string& item : comboItems(items.toStdString())) lines << QString::fromStdString(item);
    m_edit->setPlainText(lines.join(u'\n'));
    hint->setBuddy(m_edit);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("项目_提示标签"));
    m_problem->setWordWrap(true);
    // Stays hidden until accept refuses a line.
    m_problem->hide();

    auto* buttons = new QDialogButtonBox(this);
    // Kept from being the default button, so the Enter key stays with the edit box, where it
    // starts a new item.
    addButton(buttons, QStringLiteral("确定"), QStringLiteral("确定_按钮"), QDialogButtonBox::AcceptRole)
        ->setDefault(false);
    addButton(buttons, QStringLiteral("取消"), QStringLiteral("取消_按钮"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ComboItemsWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ComboItemsWindow::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_edit);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    resize(280, 240);
}

QString ComboItemsWindow::itemsText() const {
    // Blank lines go to joinComboItems as they are.
    return QString::fromStdString(joinComboItems(linesOf(m_edit->toPlainText())));
}

// An item holding the items' own separator would become two items, and one
// holding a record's separator would break the record: both are refused
// and the window stays open with the text as typed.
void ComboItemsWindow::accept() {
    for (const std::string& line : linesOf(m_edit->toPlainText())) {
        // A line is refused when recordBreaker finds something in it, or when it holds the item
        // separator. The message names the first such line only.
        if (!recordBreaker(line).empty() || line.find(kItemSeparator) != std::string::npos) {
            m_problem->setText(QStringLiteral("项目中不能含有“,”、“|”或“$kvotrep&”：%1")
                                   .arg(QString::fromStdString(line)));
            m_problem->show();
            return;
        }
    }
    // Reached only when every line passed.
    QDialog::accept();
}

std::optional<QString> ComboItemsWindow::editItems(QWidget* parent, const QString& items) {
    ComboItemsWindow window(items, parent);
    // Cancelling or closing gives nothing. The items are read after exec returns, while the window
    // still lives on the stack.
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.itemsText();
}

}  // namespace qingwu::app
