/*
 * Lays out the start view: a large bold title, a wrapped hint, three buttons and a list of recent
 * projects. Each button re-emits its own choice signal. showRecent refills the list, and each real
 * entry stores its full path under a user data role. Activating an entry emits recentChosen with
 * that path. The placeholder shown for an empty list carries no path and has no flags, so it emits
 * nothing.
 */
#include "shell/welcome_pane.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qingwu::app {

namespace {

// Each recent item keeps its full path under this role, apart from its display text, which also
// shows the file name.
constexpr int kPathRole = Qt::UserRole;

QPushButton* actionButton(const QString& caption, const QString& tip, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(tip);
    button->setAccessibleDescription(tip);
    button->setMinimumHeight(36);
    return button;
}

}  // namespace

WelcomePane::WelcomePane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("欢迎_区域"));
    auto* title = new QLabel(QStringLiteral("欢迎使用青梧"), this);
    QFont big = title->font();
    // The title's point size is 1.6 times the default, so for example 9 pt becomes 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    auto* hint = new QLabel(QStringLiteral("新建一个网页，把组件放到设计窗口上，在“属性”里设置它们，"
                                           "然后“编译”→“测试编译”，再点“预览”看看做好的网页。"),
                            this);
    hint->setWordWrap(true);

    m_newPage = actionButton(QStringLiteral("新建网页 (HTML)"), QStringLiteral("开始设计一个新的网页"), this);
    m_open = actionButton(QStringLiteral("打开"), QStringLiteral("打开保存过的项目"), this);
    m_examples = actionButton(QStringLiteral("例程"), QStringLiteral("看看写好的例程"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_newPage);
    buttons->addWidget(m_open);
    buttons->addWidget(m_examples);
    buttons->addStretch(1);

    auto* recentTitle = new QLabel(QStringLiteral("最近的项目"), this);
    m_recent = new QListWidget(this);
    m_recent->setObjectName(QStringLiteral("最近的项目_列表框"));
    m_recent->setAccessibleName(QStringLiteral("最近的项目"));
    recentTitle->setBuddy(m_recent);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    layout->addSpacing(12);
    layout->addWidget(recentTitle);
    layout->addWidget(m_recent, 1);

    connect(m_newPage, &QPushButton::clicked, this, &WelcomePane::newPageChosen);
    connect(m_open, &QPushButton::clicked, this, &WelcomePane::openChosen);
    connect(m_examples, &QPushButton::clicked, this, &WelcomePane::examplesChosen);
    // A double click or Enter opens a recent project.
    connect(m_recent, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) {
                // An item without a stored path gives an empty string and is ignored.
                const QString path = item->data(kPathRole).toString();
                if (!path.isEmpty()) emit recentChosen(path);
            });
}

void WelcomePane::showRecent(const QStringList& paths) {
    m_recent->clear();
    if (paths.isEmpty()) {
        auto* none = new QListWidgetItem(QStringLiteral("（还没有保存或打开过项目）"), m_recent);
        // With no flags the placeholder can be neither selected nor activated, so it reads as a
        // note and not as a project.
        none->setFlags(Qt::NoItemFlags);
        return;
    }
    for (const QString& path : paths) {
        // The text is the file name, four spaces, then the whole path, so "/p/demo" shows as "demo
        // /p/demo".
        auto* item = new QListWidgetItem(QFileInfo(path).fileName() + QStringLiteral("    ") + path, m_recent);
        item->setData(kPathRole, path);
        item->setToolTip(path);
    }
}

}  // namespace qingwu::app
