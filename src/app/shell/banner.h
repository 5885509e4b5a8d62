#pragma once
// The rotating banner "广告标签" and its timer "广告时钟".

#include <QLabel>

class QTimer;

namespace qingwu::app {

class Banner : public QLabel {
    Q_OBJECT
public:
    static constexpr int kPeriodMs = 2000;

    explicit Banner(QWidget* parent = nullptr);

    int step() const { return m_step; }
    QTimer* timer() const { return m_timer; }
    void start();
    // Shows the next step; after the last it comes back to step 2, so the
    // welcome line (step 1) is shown once per run.
    void onBannerTick();

private:
    QTimer* m_timer;
    int m_step = 0;
};

// The caption of a step, 1 to 6.
QString bannerText(int step);
QString bannerWelcome();

}  // namespace qingwu::app
