/*
 * Shows the checker's problems as rows of a four-column list and turns the user's choices into
 * requests. setProblems rebuilds the rows through rowOf and fills m_fixable alongside them, one
 * flag per row. onCurrentRowChanged reads those flags to enable 转到 and 修正 for the current row. The
 * buttons, the row menu, double-click and Enter all end in goToRequested or fixRequested with a
 * row index, which is the problem's place in the vector last given to setProblems.
 */
#include "tools/check_pane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "platform/pictures.h"
#include "platform/text_conversion.h"

namespace qingwu::app {
namespace {

// Each severity's colour, dark enough to read on a light row.
const std::array<QColor, 3> kSeverityColours{QColor(176, 0, 32), QColor(138, 90, 0), QColor(31, 95, 168)};

// A code line wins over any component, a problem with neither names the page itself, and a second
// component is joined to the first with 、, so names A and B give "A、B".
QString componentText(const PageProblem& problem) {
    if (problem.line > 0) return QStringLiteral("代码第 %1 行").arg(problem.line);
    if (problem.componentName.empty()) return QStringLiteral("网页");
    QString text = fromCore(problem.componentName);
    if (!problem.otherName.empty()) text += QStringLiteral("、") + fromCore(problem.otherName);
    return text;
}

// The severity's integer value picks the colour, so it must stay within 0 to 2, the array's three
// entries. A fix the checker can apply gets a note telling the user to press 修正.
QTreeWidgetItem* rowOf(const PageProblem& problem) {
    const int level = static_cast<int>(problem.severity);
    auto* item = new QTreeWidgetItem;
    item->setText(CheckPane::SeverityColumn, fromCore(severityWord(problem.severity)));
    item->setIcon(CheckPane::SeverityColumn, severityPicture(level));
    item->setForeground(CheckPane::SeverityColumn, kSeverityColours[static_cast<std::size_t>(level)]);
    item->setText(CheckPane::ComponentColumn, componentText(problem));
    item->setText(CheckPane::ProblemColumn, fromCore(problem.message));
    QString fix = fromCore(problem.fix);
    if (!problem.fixChanges.empty()) fix += QStringLiteral("（可按“修正”）");
    item->setText(CheckPane::FixColumn, fix);
    // Long texts are cut in their columns; the tooltip shows them whole.
    for (int column : {CheckPane::ProblemColumn, CheckPane::FixColumn}) item->setToolTip(column, item->text(column));
    return item;
}

// Auto-default is off, so if the pane sits in a dialog a focused button never becomes the one
// Enter presses.
QPushButton* button(const QString& text, const char* name, const QString& tip) {
    auto* b = new QPushButton(text);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(tip);
    b->setAccessibleDescription(tip);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

CheckPane::CheckPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("检查网页_区域"));
    setAccessibleName(QStringLiteral("检查网页"));

    m_summary = new QLabel(QStringLiteral("还没有检查：按“检查网页”(F7) 找出网页里的问题。"));
    m_summary->setObjectName(QStringLiteral("检查结果_标签"));
    m_check = button(QStringLiteral("检查网页"), "检查网页_按钮", QStringLiteral("重新检查打开的网页(F7)"));
    m_goTo = button(QStringLiteral("转到"), "转到_按钮", QStringLiteral("在设计窗口选中这一行的组件，或显示它所在的代码行（也可双击或按回车）"));
    m_fix = button(QStringLiteral("修正"), "修正_按钮", QStringLiteral("按这一行说的办法改好它（可以撤销）"));
    m_goTo->setEnabled(false);
    m_fix->setEnabled(false);
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QStringLiteral("检查网页_菜单"));
    m_menuGoTo = m_rowMenu->addAction(QStringLiteral("转到"));
    m_menuFix = m_rowMenu->addAction(QStringLiteral("修正"));
    m_rowMenu->addSeparator();
    connect(m_rowMenu->addAction(QStringLiteral("重新检查")), &QAction::triggered, this, &CheckPane::checkRequested);

    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("检查网页_列表"));
    m_list->setAccessibleName(QStringLiteral("检查网页_列表"));
    m_list->setAccessibleDescription(QStringLiteral("网页里的问题，一行一个。双击或按回车转到组件，按“修正”改好它"));
    m_list->setColumnCount(4);
    m_list->setHeaderLabels({QStringLiteral("严重程度"), QStringLiteral("组件"), QStringLiteral("问题"),
                             QStringLiteral("怎样修正")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setColumnWidth(SeverityColumn, 72);
    m_list->setColumnWidth(ComponentColumn, 110);
    m_list->setColumnWidth(ProblemColumn, 360);
    m_list->header()->setStretchLastSection(true);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_summary, 1);
    top->addWidget(m_check);
    top->addWidget(m_goTo);
    top->addWidget(m_fix);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);

    connect(m_check, &QPushButton::clicked, this, &CheckPane::checkRequested);
    // The menu's 转到 is never disabled, so this check is what keeps an empty list from asking for
    // row -1.
    const auto goToCurrent = [this] {
        if (currentRow() >= 0) emit goToRequested(currentRow());
    };
    // 修正's enabled state already holds the current row's fixable flag, so the menu action, which
    // shares this lambda, is held to the same rule.
    const auto fixCurrent = [this] {
        if (m_fix->isEnabled()) emit fixRequested(currentRow());
    };
    connect(m_goTo, &QPushButton::clicked, this, goToCurrent);
    connect(m_menuGoTo, &QAction::triggered, this, goToCurrent);
    connect(m_fix, &QPushButton::clicked, this, fixCurrent);
    connect(m_menuFix, &QAction::triggered, this, fixCurrent);
    // Double-click and Enter both activate a row.
    connect(m_list, &QTreeWidget::activated, this,
            [this](const QModelIndex& index) { emit goToRequested(index.row()); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CheckPane::onCurrentRowChanged);
    connect(m_list, &QTreeWidget::customContextMenuRequested, this, &CheckPane::showContextMenu);
}

int CheckPane::currentRow() const {
    QTreeWidgetItem* item = m_list->currentItem();
    // Rows are only ever added with addTopLevelItems, so this index is the problem's index.
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void CheckPane::setProblems(const std::vector<PageProblem>& problems, const QString& summary) {
    // Taken before clear() removes the items, so the same place can be made current again.
    const int current = currentRow();
    m_summary->setText(summary);
    m_list->clear();
    m_fixable.clear();
    QList<QTreeWidgetItem*> rows;
    for (const PageProblem& problem : problems) {
        rows << rowOf(problem);
        // The flags are pushed before the rows join the list, so any current-row change while they
        // are added finds one flag per row.
        m_fixable.push_back(!problem.fixChanges.empty());
    }
    m_list->addTopLevelItems(rows);
    // The old index is clamped to the new last row: row 5 current and three rows now gives row 2.
    // Fixing a problem removes its row, so the same index lands on the next one.
    if (current >= 0 && !rows.isEmpty()) m_list->setCurrentItem(rows.at(std::min(current, int(rows.size()) - 1)));
    // Called directly because no current-item change need fire, for instance when the list stays
    // empty, and the buttons must still match.
    onCurrentRowChanged();
}

void CheckPane::focusList() {
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
    m_list->setFocus(Qt::OtherFocusReason);
}

void CheckPane::onCurrentRowChanged() {
    const int row = currentRow();
    // Reads m_fixable by row, relying on setProblems having one flag per list row.
    const bool fixable = row >= 0 && m_fixable[static_cast<std::size_t>(row)];
    m_goTo->setEnabled(row >= 0);
    m_fix->setEnabled(fixable);
    m_menuFix->setEnabled(fixable);
}

// The row's menu: the same commands as the buttons, on the row clicked, or
// from the keyboard (the menu key) on the current row.
void CheckPane::showContextMenu(const QPoint& at) {
    // The point is in the viewport's coordinates, as are itemAt and visualItemRect. From the menu
    // key it may hit no item, so the current row is taken instead.
    QTreeWidgetItem* clicked = m_list->itemAt(at);
    QTreeWidgetItem* item = clicked ? clicked : m_list->currentItem();
    if (!item) return;
    // The row becomes current so the menu's 转到 and 修正 act on it and 修正 is enabled by its flag.
    m_list->setCurrentItem(item);
    const QPoint where = clicked ? at : m_list->visualItemRect(item).center();
    m_rowMenu->popup(m_list->viewport()->mapToGlobal(where));
}

}  // namespace qingwu::app
