#pragma once
// The start canvas "新建窗口_画板": the new-page chooser, six language
// pictures in the group "开发从这里开始".

#include <QWidget>

#include "platform/syntax.h"

class QToolButton;

namespace qingwu::app {

class StartPage : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{547, 397};

    explicit StartPage(QWidget* parent = nullptr);

    QToolButton* picture(Language language) const;

signals:
    void languageChosen(Language language);

private:
    QToolButton* m_pictures[kLanguageCount] = {};
};

}  // namespace qingwu::app
