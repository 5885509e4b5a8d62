/*
 * Shows the pages of a site folder in a reorderable list and turns clicks, context-menu choices,
 * key presses and drags into signals that carry a page name. It never changes files itself.
 * showSite reads the folder again through readSite on every call, rebuilds the list and keeps the
 * current selection. Each item stores the bare page name under a user role, while its display text
 * may carry the home mark. A drag reorders the list first, and the full new order is reported
 * after the drop. The m_showing flag keeps row moves made during a rebuild from being reported.
 */
#include "site/site_panel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/text_conversion.h"
#include "project/site.h"

namespace qingwu::app {
namespace {

// Every signal and every selection lookup uses this bare name, because the display text of the
// home page has a mark appended.
constexpr int kNameRole = Qt::UserRole;

QString homeMark() { return QStringLiteral("（首页）"); }

}  // namespace

SitePanel::SitePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("网站_区域"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_place = new QLabel(this);
    m_place->setObjectName(QStringLiteral("网站_说明"));
    m_place->setWordWrap(true);
    m_place->setTextFormat(Qt::PlainText);
    layout->addWidget(m_place);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("网站_列表框"));
    m_list->setAccessibleName(QStringLiteral("网站的页面"));
    m_list->setAccessibleDescription(QStringLiteral("回车或双击打开页面，F2 改名，Delete 删除，Alt+上下箭头调整顺序"));
    // InternalMove lets pages be dragged only within the list. The model's rowsMoved signal then
    // reaches onRowsMoved.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees F2, Delete and Alt+arrow key presses before the list handles them itself.
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(2);
    m_new = new QToolButton(this);
    m_new->setObjectName(QStringLiteral("网站_新建"));
    m_new->setText(QStringLiteral("新建页面"));
    m_new->setAccessibleName(QStringLiteral("新建页面"));
    m_new->setToolTip(QStringLiteral("在网站里新建一个页面：空白的，或照着一个例程"));
    // InstantPopup opens the new-page menu on any click, so the button has no action of its own to
    // connect.
    m_new->setPopupMode(QToolButton::InstantPopup);
    m_new->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_new->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_newMenu = new QMenu(m_new);
    m_new->setMenu(m_newMenu);
    buildNewMenu();
    m_rename = addButton(QStringLiteral("重命名"), QStringLiteral("给选中的页面改名，指向它的链接跟着改 (F2)"), "网站_重命名");
    m_copy = addButton(QStringLiteral("复制"), QStringLiteral("复制选中的页面"), "网站_复制");
    m_delete = addButton(QStringLiteral("删除"), QStringLiteral("删除选中的页面 (Delete)"), "网站_删除");
    m_home = addButton(QStringLiteral("设为首页"), QStringLiteral("发布时选中的页面也写成 index.html"), "网站_设为首页");
    m_up = addButton(QStringLiteral("上移"), QStringLiteral("在网站的顺序里上移 (Alt+↑)"), "网站_上移");
    m_down = addButton(QStringLiteral("下移"), QStringLiteral("在网站的顺序里下移 (Alt+↓)"), "网站_下移");
    m_publish = addButton(QStringLiteral("发布…"), QStringLiteral("把整个网站写到一个文件夹，可以直接上传"), "网站_发布");
    // The new-page and publish buttons span both columns, and the other six sit in pairs on rows 1
    // to 3.
    buttons->addWidget(m_new, 0, 0, 1, 2);
    buttons->addWidget(m_rename, 1, 0);
    buttons->addWidget(m_copy, 1, 1);
    buttons->addWidget(m_delete, 2, 0);
    buttons->addWidget(m_home, 2, 1);
    buttons->addWidget(m_up, 3, 0);
    buttons->addWidget(m_down, 3, 1);
    buttons->addWidget(m_publish, 4, 0, 1, 2);
    layout->addLayout(buttons);

    connect(m_rename, &QPushButton::clicked, this, [this] { withSelected(&SitePanel::renameAsked); });
    connect(m_copy, &QPushButton::clicked, this, [this] { withSelected(&SitePanel::copyAsked); });
    connect(m_delete, &QPushButton::clicked, this, [this] { withSelected(&SitePanel::deleteAsked); });
    connect(m_home, &QPushButton::clicked, this, [this] { withSelected(&SitePanel::homeAsked); });
    connect(m_up, &QPushButton::clicked, this, [this] {
        // An empty selection sends no move; -1 moves the page up and +1 moves it down.
        if (!selectedPage().isEmpty()) emit moveAsked(selectedPage(), -1);
    });
    connect(m_down, &QPushButton::clicked, this, [this] {
        if (!selectedPage().isEmpty()) emit moveAsked(selectedPage(), +1);
    });
    connect(m_publish, &QPushButton::clicked, this, &SitePanel::publishAsked);
    connect(m_list, &QListWidget::itemActivated, this, &SitePanel::onItemActivated);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &SitePanel::showButtonStates);
    connect(m_list, &QWidget::customContextMenuRequested, this, &SitePanel::showContextMenu);
    connect(m_list->model(), &QAbstractItemModel::rowsMoved, this, &SitePanel::onRowsMoved);
    // Starts in the no-folder state, so the texts and button states are set before any site is
    // known.
    showSite(QString(), QString(), false);
}

QPushButton* SitePanel::addButton(const QString& text, const QString& description, const char* name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromUtf8(name));
    button->setAccessibleName(text);
    button->setAccessibleDescription(description);
    button->setToolTip(description);
    return button;
}

void SitePanel::buildNewMenu() {
    m_newMenu->clear();
    // An empty path asks for a blank page, while each example entry passes its full path.
    m_newMenu->addAction(QStringLiteral("空白页面"), this, [this] { emit newAsked(QString()); });
    // With no examples the menu holds only the blank choice and has no submenu.
    if (m_examples.isEmpty()) return;
    QMenu* fromExample = m_newMenu->addMenu(QStringLiteral("照着例程"));
    for (const QString& path : m_examples) {
        // The caption drops only the last extension, so "shop.v2.html" shows as "shop.v2".
        const QString name = QFileInfo(path).completeBaseName();
        fromExample->addAction(name, this, [this, path] { emit newAsked(path); });
    }
}

// Rebuilds the menu at once, so each call replaces the earlier examples.
void SitePanel::setExamples(const QStringList& projectPaths) {
    m_examples = projectPaths;
    buildNewMenu();
}

void SitePanel::showSite(const QString& folder, const QString& openPage, bool hasPage) {
    // The selection is read before the list is cleared, so the same page is selected again if it
    // is still listed.
    const QString kept = selectedPage();
    m_folder = folder;
    // Raised for the rebuild so that onRowsMoved ignores the changes made here.
    m_showing = true;
    m_list->clear();
    if (folder.isEmpty()) {
        // hasPage tells an unsaved page apart from no page at all.
        m_place->setText(hasPage ? QStringLiteral("这个页面还没有保存，还不属于哪个网站。先保存页面（Ctrl+S）："
                                                  "它所在的文件夹就是网站，文件夹里的页面都列在这里。")
                                 : QStringLiteral("打开或新建一个页面并保存后，这里列出它所在文件夹（网站）里的页面。"));
    } else {
        // The site is read from disk on every call, and its warnings are added as lines below the
        // folder line.
        const Site site = readSite(toCore(folder));
        QString place = QStringLiteral("网站文件夹：%1").arg(QFileInfo(folder).absoluteFilePath());
        for (const std::string& warning : site.warnings) place += u'\n' + fromCore(warning);
        m_place->setText(place);
        m_place->setToolTip(folder);
        for (const std::string& page : site.pages) {
            const QString name = fromCore(page);
            // The home page gets the mark only in its text; its stored name stays bare.
            const bool home = page == site.home;
            auto* item = new QListWidgetItem(home ? name + homeMark() : name, m_list);
            item->setData(kNameRole, name);
            // Without ItemIsDropEnabled, a page can be dropped between pages but not onto another
            // page.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            QString tip = name;
            if (home) {
                tip += QStringLiteral("：首页，发布时也写成 index.html");
            }
            // The page open in the editor is shown in bold and its tip says so. The match is made
            // on the bare name.
            if (name == openPage) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                tip += QStringLiteral("（正在编辑）");
            }
            item->setToolTip(tip);
            item->setData(Qt::AccessibleTextRole, tip);
        }
    }
    m_showing = false;
    // Without a folder the list and the new-page button are disabled, while the publish button
    // follows hasPage alone.
    m_list->setEnabled(!folder.isEmpty());
    m_new->setEnabled(!folder.isEmpty());
    m_publish->setEnabled(hasPage);
    // Uses the open page only when nothing was selected. A kept page that is no longer listed
    // leaves nothing selected; the open page is not tried instead.
    selectPage(kept.isEmpty() ? openPage : kept);
    showButtonStates();
}

// Selects the first row whose stored name equals page. An empty or unlisted name selects nothing.
void SitePanel::selectPage(const QString& page) {
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(kNameRole).toString() == page) {
            m_list->setCurrentRow(row);
            return;
        }
    }
}

// Single selection allows at most one item, and an empty string means nothing is selected.
QString SitePanel::selectedPage() const {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(kNameRole).toString();
}

QStringList SitePanel::pages() const {
    QStringList names;
    for (int row = 0; row < m_list->count(); ++row) names << m_list->item(row)->data(kNameRole).toString();
    return names;
}

// Up is disabled on row 0 and down on the last row. With 3 pages and row 2 current, down is off
// because 2 + 1 is not below 3.
void SitePanel::showButtonStates() {
    const int row = m_list->currentRow();
    const bool selected = !selectedPage().isEmpty();
    for (QPushButton* button : {m_rename, m_copy, m_delete, m_home}) button->setEnabled(selected);
    m_up->setEnabled(selected && row > 0);
    m_down->setEnabled(selected && row + 1 < m_list->count());
}

// Emits the given signal with the selected page, or nothing when no page is selected.
void SitePanel::withSelected(void (SitePanel::*ask)(const QString&)) {
    const QString page = selectedPage();
    if (!page.isEmpty()) (this->*ask)(page);
}

void SitePanel::onItemActivated(QListWidgetItem* item) {
    if (item) emit openAsked(item->data(kNameRole).toString());
}

// A page dragged elsewhere: the list shows the new order already, the site
// file takes it (and the list is shown afresh from it).
void SitePanel::onRowsMoved() {
    // Moves made during showSite's rebuild do not come from the user and are not reported.
    if (m_showing) return;
    // Asked once the drop is over: the list is filled afresh then.
    QMetaObject::invokeMethod(this, [this, order = pages()] { emit orderAsked(order); }, Qt::QueuedConnection);
}

// A fresh menu is built on each call. Its move entries copy the up and down buttons' text and
// enabled state, and choosing one clicks that button, so both paths share the same checks.
QMenu* SitePanel::buildPageMenu() {
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("打开"), this, [this] { withSelected(&SitePanel::openAsked); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("重命名…"), this, [this] { withSelected(&SitePanel::renameAsked); });
    menu->addAction(QStringLiteral("复制…"), this, [this] { withSelected(&SitePanel::copyAsked); });
    menu->addAction(QStringLiteral("删除…"), this, [this] { withSelected(&SitePanel::deleteAsked); });
    menu->addAction(QStringLiteral("设为首页"), this, [this] { withSelected(&SitePanel::homeAsked); });
    menu->addSeparator();
    menu->addAction(m_up->text(), m_up, &QPushButton::click)->setEnabled(m_up->isEnabled());
    menu->addAction(m_down->text(), m_down, &QPushButton::click)->setEnabled(m_down->isEnabled());
    return menu;
}

void SitePanel::showContextMenu(const QPoint& at) {
    QListWidgetItem* item = m_list->itemAt(at);
    // A click on empty space offers the new-page menu, but only while a site folder is shown.
    if (!item) {
        if (m_new->isEnabled()) m_newMenu->popup(m_list->viewport()->mapToGlobal(at));
        return;
    }
    // Making the clicked page current first updates the button states through the selection
    // signal, so the menu's move entries match that page.
    m_list->setCurrentItem(item);
    QMenu* menu = buildPageMenu();
    // The menu deletes itself when closed, because a new one is built for every request.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_list->viewport()->mapToGlobal(at));
}

bool SitePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        const QString page = selectedPage();
        // Keys act only while a page is selected; any other key, or any key with nothing selected,
        // passes on to the list.
        if (!page.isEmpty()) {
            if (key->key() == Qt::Key_F2) {
                emit renameAsked(page);
                // Returning true keeps the list from handling the key as well.
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                emit deleteAsked(page);
                return true;
            }
            // Alt+Up sends -1 and Alt+Down sends +1, the same as the up and down buttons.
            if (alt && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                emit moveAsked(page, key->key() == Qt::Key_Up ? -1 : +1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qingwu::app
