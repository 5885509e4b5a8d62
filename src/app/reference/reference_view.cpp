#include "reference/reference_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/text_conversion.h"
#include "reference/descriptions.h"
#include "reference/node_pictures.h"
#include "reference/reference_tree.h"

namespace qingwu::app {
namespace {

constexpr int kNodeRole = Qt::UserRole;


QString paneText(const std::string& text) { return fromCore(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

NodePicture pictureOf(const reference::ReferenceNode& node) {
    if (node.level == 1) return NodePicture::Root;
    return node.children.empty() ? NodePicture::Keyword : NodePicture::Group;
}

int nodeOf(const QTreeWidgetItem* item) { return item ? item->data(0, kNodeRole).toInt() : -1; }

}  // namespace

ReferenceView::ReferenceView(QWidget* parent) : QWidget(parent) {
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("支持库_搜索框"));
    m_search->setAccessibleName(QStringLiteral("支持库_搜索框"));
    m_search->setPlaceholderText(QStringLiteral("搜索关键字（中文或英文）"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("支持库_树型框"));
    m_tree->setAccessibleName(QStringLiteral("支持库_树型框"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    // The tab is narrow and deep nodes are long: scroll sideways rather than
    // cut a keyword's name short.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_search);
    layout->addWidget(m_tree, 1);

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onReferenceNodeSelected(current); });
    connect(m_search, &QLineEdit::textChanged, this, &ReferenceView::onSearchTextChanged);
}

// The tree's 1,368 items are made when the tab is first shown, not at
// start-up, which the program spends on what the user sees first.
void ReferenceView::showEvent(QShowEvent* event) {
    if (m_items.empty()) fillTree();
    QWidget::showEvent(event);
}

void ReferenceView::fillTree() {
    const reference::ReferenceTree& tree = reference::referenceTree();
    const QIcon pictures[] = {nodePicture(NodePicture::Root), nodePicture(NodePicture::Group),
                              nodePicture(NodePicture::Keyword)};
    m_items.assign(tree.nodes.size(), nullptr);
    // Nodes come before their children, so every parent's item exists first.
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const reference::ReferenceNode& node = tree.nodes[i];
        auto* item = node.parent < 0 ? new QTreeWidgetItem(m_tree)
                                     : new QTreeWidgetItem(m_items[static_cast<size_t>(node.parent)]);
        item->setText(0, fromCore(node.text));
        item->setIcon(0, pictures[static_cast<int>(pictureOf(node))]);
        item->setData(0, kNodeRole, static_cast<int>(i));
        m_items[i] = item;
    }
}

// The information page comes to the front; the node's description replaces
// the pane's text only when the node has a table.
void ReferenceView::onReferenceNodeSelected(QTreeWidgetItem* current) {
    const int node = nodeOf(current);
    if (node < 0) return;
    emit nodeSelected();
    const std::optional<std::string> text =
        reference::paneTextFor(reference::placeOf(reference::referenceTree(), node));
    if (text) emit descriptionChosen(paneText(*text));
}

// The English name of every node, from its description line: searched as
// well as the Chinese text, so "border" finds 边框.
const std::vector<QString>& ReferenceView::englishNames() {
    if (!m_englishNames.empty()) return m_englishNames;
    const reference::ReferenceTree& tree = reference::referenceTree();
    m_englishNames.resize(tree.nodes.size());
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        const reference::NodePlace place = reference::placeOf(tree, static_cast<int>(i));
        const std::optional<std::string_view> line =
            reference::descriptionLineOf(reference::referenceRoutes(), place);
        if (line && !place.text.empty()) m_englishNames[i] = fromCore(reference::englishNameOf(*line));
    }
    return m_englishNames;
}

void ReferenceView::onSearchTextChanged(const QString& text) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) {
        showWholeTree();
    } else {
        showMatches(wanted);
    }
}

void ReferenceView::showWholeTree() {
    m_tree->setUpdatesEnabled(false);
    for (QTreeWidgetItem* item : m_items) item->setHidden(false);
    m_tree->collapseAll();
    if (QTreeWidgetItem* current = m_tree->currentItem()) m_tree->scrollToItem(current);
    m_tree->setUpdatesEnabled(true);
}

// A node matches when its text or English name holds what was typed.
bool ReferenceView::matches(size_t node, const QString& text) {
    const QString& english = englishNames()[node];
    return m_items[node]->text(0).contains(text, Qt::CaseInsensitive) ||
           (!english.isEmpty() && english.contains(text, Qt::CaseInsensitive));
}

// A matching node's ancestors show and open with it, so the place of every
// match is clear.
void ReferenceView::showMatches(const QString& text) {
    m_tree->setUpdatesEnabled(false);
    m_tree->collapseAll();
    for (QTreeWidgetItem* item : m_items) item->setHidden(true);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!matches(i, text)) continue;
        QTreeWidgetItem* item = m_items[i];
        item->setHidden(false);
        for (QTreeWidgetItem* up = item->parent(); up && (up->isHidden() || !up->isExpanded()); up = up->parent()) {
            up->setHidden(false);
            up->setExpanded(true);
        }
    }
    m_tree->setUpdatesEnabled(true);
}

// Enter or Down in the search field moves to the first node that matched.
void ReferenceView::moveIntoResults() {
    const QString wanted = m_search->text().trimmed();
    for (size_t i = 0; i < m_items.size(); ++i) {
        QTreeWidgetItem* item = m_items[i];
        if (item->isHidden() || (!wanted.isEmpty() && !matches(i, wanted))) continue;
        m_tree->setCurrentItem(item);
        m_tree->scrollToItem(item);
        break;
    }
    m_tree->setFocus(Qt::OtherFocusReason);
}

bool ReferenceView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveIntoResults();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qingwu::app
