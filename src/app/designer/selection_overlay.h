#pragma once
// A see-through layer above the components: a light frame around each
// selected component other than the current one (which has the handles),
// the guide lines a snapped drag holds to, and a pale veil over each
// component hidden on phones while the phone view shows it. The mouse goes
// through it.

#include <QRect>
#include <QWidget>
#include <vector>

#include "model/arrange.h"

namespace qingwu::app {

class SelectionOverlay : public QWidget {
public:
    explicit SelectionOverlay(QWidget* surface);
    void showFrames(std::vector<QRect> frames);
    void showGuides(std::vector<Guide> guides);
    const std::vector<Guide>& guides() const { return m_guides; }
    const std::vector<QRect>& frames() const { return m_frames; }
    void showVeils(std::vector<QRect> veils);
    const std::vector<QRect>& veils() const { return m_veils; }
    // Above the components: raised again when one is added.
    void keepOnTop();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRegion drawnArea() const;
    QRegion drawnRegion() const;
    QRect drawnBounds() const;

    std::vector<QRect> m_frames;
    std::vector<Guide> m_guides;
    std::vector<QRect> m_veils;
};

}  // namespace qingwu::app
