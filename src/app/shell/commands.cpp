/*
 * Builds the main window's menus and its two toolbars from the tables below, returning the menus'
 * actions in a Menus value and the toolbars with their actions in table order. Nothing here
 * connects a command: the main window finds each action by field or by position (the lower::
 * indices and the upper buttons' order), connects it, and enables the items left disabled here as
 * it wires them. So the order of kUpperCaptions and kLowerButtons is relied on elsewhere, and a
 * shortcut written after a tab in a menu text is only shown; the main window's own shortcuts
 * handle those keys.
 */
#include "shell/commands.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "platform/design_grid_choice.h"
#include "platform/text_conversion.h"
#include "platform/languages.h"
#include "platform/pictures.h"

namespace qingwu::app {
namespace {

// One caption per upper button, in the same order as the main window's handler table, which
// indexes the toolbar's actions by position.
const std::array<const char*, kUpperToolbarButtonCount> kUpperCaptions{
    "程序",   "编辑", "查看", "运行",     "编译", "组件箱",   "窗口",
    "代码区", "转换", "预览", "配色工具", "帮助", "升级报告", "设置",
};

// One picture button of 工具条1; its picture comes from lowerToolbarPicture with the same index as
// its entry in kLowerButtons.
struct LowerButton {
    const char* tooltip;  // empty: the button has no tooltip
    const char* subject;  // what its picture shows, for screen readers
};

// The tooltips name each button's own command and shortcut.
const std::array<LowerButton, kLowerToolbarButtonCount> kLowerButtons{{
    {"新建(Ctrl+N)", "新建"},
    {"打开(Ctrl+O)", "打开"},
    {"保存(Ctrl+S)", "保存"},
    {"另存为(Ctrl+Shift+S)", "另存为"},
    {"复制(Ctrl+C)", "复制"},
    {"剪切(Ctrl+X)", "剪切"},
    {"", "表格"},
    {"重做(Ctrl+Y)", "重做"},
    {"撤销(Ctrl+Z)", "撤销"},
    {"查找文本", "查找文本"},
    {"左对齐", "左对齐"},
    {"水平居中", "居中"},
    {"右对齐", "右对齐"},
    {"编译", "编译"},
    {"", "写字板"},
    {"检查网页(F7)", "检查网页"},
}};

// Every item of buildMenus is made here, the disabled ones included.
QAction* addItem(QMenu* menu, const QString& text) {
    QAction* action = menu->addAction(text);
    return action;
}

// Items whose commands come with the project files, language sources,
// compiling and find are shown but disabled until those commands exist.
QAction* addUnconnectedItem(QMenu* menu, const QString& text) {
    QAction* action = addItem(menu, text);
    // Disabled here; the main window's wiring enables the item when it connects its command.
    action->setEnabled(false);
    return action;
}

// "打开" + ".汀HTML" ... for one file menu, HTML first.
QAction* fillFileMenu(QMenu* menu, const QString& verb, std::array<QAction*, kLanguageCount - 1>& sources) {
    // The project item stands for HTML, so the loop starts at index 1 and language i lands in
    // sources[i - 1], filling every one of the kLanguageCount - 1 slots. With the verb 打开 and a
    // caption 汀CSS an item reads 打开.汀CSS.
    QAction* project = addUnconnectedItem(menu, verb + QStringLiteral(".汀HTML"));
    for (int i = 1; i < kLanguageCount; ++i) {
        const QString name = fromCore(shellLanguage(languageAt(i)).tabCaption);  // "汀CSS", "汀Javascript", ...
        sources[static_cast<std::size_t>(i - 1)] = addUnconnectedItem(menu, verb + QLatin1Char('.') + name);
    }
    return project;
}

// The menu is parented to owner, so it and its actions are destroyed with it.
QMenu* makeMenu(const QString& title, const char* objectName, QWidget* owner) {
    auto* menu = new QMenu(title, owner);
    menu->setObjectName(QString::fromUtf8(objectName));
    return menu;
}

}  // namespace

Menus buildMenus(QWidget* owner) {
    Menus m;
    m.program = makeMenu(QStringLiteral("程序"), "程序", owner);
    // The keys are shown here and handled by the main window.
    m.newPage = addItem(m.program, QStringLiteral("新建\tCtrl+N"));
    m.program->addSeparator();
    // 打开, 保存 and 另存为 are submenus, each holding a project item and one item per source language
    // from fillFileMenu.
    m.open = m.program->addMenu(QStringLiteral("打开\tCtrl+O"));
    m.open->setObjectName(QStringLiteral("打开"));
    m.openProject = fillFileMenu(m.open, QStringLiteral("打开"), m.openSource);
    m.open->addSeparator();
    m.openWebPage = addUnconnectedItem(m.open, QStringLiteral("打开网页(.html)"));
    m.program->addSeparator();
    m.save = m.program->addMenu(QStringLiteral("保存\tCtrl+S"));
    m.save->setObjectName(QStringLiteral("保存"));
    m.saveProject = fillFileMenu(m.save, QStringLiteral("保存"), m.saveSource);
    m.program->addSeparator();
    m.saveAs = m.program->addMenu(QStringLiteral("另存为\tCtrl+Shift+S"));
    m.saveAs->setObjectName(QStringLiteral("另存为"));
    m.saveProjectAs = fillFileMenu(m.saveAs, QStringLiteral("另存为"), m.saveSourceAs);
    m.program->addSeparator();
    m.exit = addItem(m.program, QStringLiteral("退出"));

    m.find = makeMenu(QStringLiteral("查找"), "查找", owner);
    m.findText = addUnconnectedItem(m.find, QStringLiteral("查找文本"));

    m.compile = makeMenu(QStringLiteral("编译"), "编译", owner);
    m.testCompile = addUnconnectedItem(m.compile, QStringLiteral("测试编译"));
    m.fullCompile = addUnconnectedItem(m.compile, QStringLiteral("完全编译"));
    m.checkPage = addUnconnectedItem(m.compile, QStringLiteral("检查网页\tF7"));
    m.checkPage->setToolTip(QStringLiteral("找出网页里的问题：没有说明的图片、看不清的文字、没有标题的输入框、跑出窗口的组件……"));
    m.publish = addUnconnectedItem(m.compile, QStringLiteral("发布网站…"));
    m.publish->setToolTip(QStringLiteral("把页面所在网站的全部页面和用到的文件写到一个文件夹，可以直接上传"));
    m.compile->addSeparator();
    m.standardOutput = addItem(m.compile, QStringLiteral("输出标准网页"));
    // Checkable; its first state is set from the compiler when the main window connects it.
    m.standardOutput->setCheckable(true);
    m.standardOutput->setToolTip(QStringLiteral("编译出合乎今天标准的网页（UTF-8），中文关键字代码不变"));

    m.edit = makeMenu(QStringLiteral("编辑"), "编辑", owner);
    m.undo = addItem(m.edit, QStringLiteral("撤销\tCtrl+Z"));
    m.redo = addItem(m.edit, QStringLiteral("重做\tCtrl+Y"));
    m.edit->addSeparator();
    m.cut = addItem(m.edit, QStringLiteral("剪切\tCtrl+X"));
    m.copy = addItem(m.edit, QStringLiteral("复制\tCtrl+C"));
    m.paste = addItem(m.edit, QStringLiteral("粘贴\tCtrl+V"));
    m.selectAll = addItem(m.edit, QStringLiteral("全选\tCtrl+A"));
    m.edit->addSeparator();
    m.findInEdit = addItem(m.edit, QStringLiteral("查找"));

    m.view = makeMenu(QStringLiteral("查看"), "查看", owner);
    m.livePreview = addItem(m.view, QStringLiteral("实时预览"));
    m.livePreview->setCheckable(true);
    m.phoneView = addItem(m.view, QStringLiteral("手机视图"));
    m.phoneView->setCheckable(true);
    m.phoneView->setToolTip(QStringLiteral("在浏览框里像手机（390 像素宽）那样显示网页"));
    m.phoneLayout = addItem(m.view, QStringLiteral("手机布局"));
    m.phoneLayout->setCheckable(true);
    m.phoneLayout->setToolTip(QStringLiteral("设计窗口按手机（390 像素宽）显示组件，在这里移动、改变大小只改变手机上的布局"));
    m.view->addSeparator();
    m.zoomIn = addItem(m.view, QStringLiteral("放大代码"));
    m.zoomOut = addItem(m.view, QStringLiteral("缩小代码"));
    m.zoomReset = addItem(m.view, QStringLiteral("代码原来大小"));
    m.view->addSeparator();
    m.sitePanel = addItem(m.view, QStringLiteral("网站页面"));
    m.sitePanel->setToolTip(QStringLiteral("显示页面所在网站的全部页面"));
    m.view->addSeparator();
    m.showGrid = addItem(m.view, QStringLiteral("显示网格"));
    m.showGrid->setCheckable(true);
    // The only item here given a real shortcut; the keys after a tab in the other texts are only
    // shown.
    m.showGrid->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Apostrophe));
    m.showGrid->setToolTip(QStringLiteral("在设计窗口显示网格点，拖动的组件没有靠近别的组件时对齐到网格(Ctrl+')"));
    m.gridSize = m.view->addMenu(QStringLiteral("网格大小"));
    m.gridSize->setObjectName(QStringLiteral("网格大小"));
    // The group is exclusive by default, so one size is checked at a time; each item's data holds
    // its size in pixels, which showGridChoice compares and onGridChosen reads back.
    auto* sizes = new QActionGroup(m.gridSize);
    for (int size : kGridSizes) {
        QAction* item = addItem(m.gridSize, QStringLiteral("%1 像素").arg(size));
        item->setCheckable(true);
        item->setData(size);
        item->setToolTip(QStringLiteral("网格点每隔 %1 像素一个").arg(size));
        sizes->addAction(item);
    }
    return m;
}

QToolBar* buildUpperToolbar(QWidget* owner) {
    auto* bar = new QToolBar(owner);
    bar->setObjectName(QStringLiteral("工具条2"));
    bar->setAccessibleName(QStringLiteral("工具条2"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Actions are added in caption order and found by position through upperActions, so each
    // button keeps the index of its caption.
    for (const char* caption : kUpperCaptions) bar->addAction(fromCore(caption));
    return bar;
}

QToolBar* buildLowerToolbar(QWidget* owner) {
    auto* bar = new QToolBar(owner);
    bar->setObjectName(QStringLiteral("工具条1"));
    bar->setAccessibleName(QStringLiteral("工具条1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int i = 0; i < kLowerToolbarButtonCount; ++i) {
        const LowerButton& button = kLowerButtons[static_cast<std::size_t>(i)];
        // The action has no text, so the accessible name goes on its tool button instead, from the
        // subject; an empty tooltip string leaves the button without one.
        QAction* action = bar->addAction(lowerToolbarPicture(i), QString());
        action->setToolTip(fromCore(button.tooltip));
        if (QWidget* widget = bar->widgetForAction(action)) widget->setAccessibleName(fromCore(button.subject));
    }
    return bar;
}

}  // namespace qingwu::app
