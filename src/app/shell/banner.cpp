/*
 * A label whose timer, once started, steps the caption through kSteps every kPeriodMs.
 */
#include "shell/banner.h"

#include <QTimer>
#include <array>

namespace qingwu::app {
namespace {

const std::array<const char*, 6> kSteps{
    " 欢迎来到：青梧 编程世界", " 中文可视化网页开发环境",   " 快速，简单的开发环境",
    " 解决英文编程难的问题",    " 推广编程中文化，及普及化", " 欢迎加入青梧用户社区，交流作品与建议",
};

}  // namespace

// A step outside 1 to 6 makes at() throw.
QString bannerText(int step) { return QString::fromUtf8(kSteps.at(static_cast<std::size_t>(step - 1))); }

QString bannerWelcome() { return QStringLiteral(" 欢迎来到：青梧 编程世界."); }

Banner::Banner(QWidget* parent) : QLabel(parent), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("广告标签"));
    m_timer->setObjectName(QStringLiteral("广告时钟"));
    m_timer->setInterval(kPeriodMs);
    connect(m_timer, &QTimer::timeout, this, &Banner::onBannerTick);
    setText(bannerWelcome());
}

void Banner::start() { m_timer->start(); }

void Banner::onBannerTick() {
    m_step += 1;
    setText(bannerText(m_step));
    // At step 6 it resets to 1, so the next tick shows step 2 and step 1 shows only on the first
    // tick.
    if (m_step == static_cast<int>(kSteps.size())) m_step = 1;
}

}  // namespace qingwu::app
