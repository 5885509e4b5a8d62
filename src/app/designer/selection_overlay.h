#pragma once
// A see-through layer above the components: a light frame around each
// selected component other than the current one (which has the handles),
// and the guide lines a snapped drag holds to. The mouse goes through it.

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
    // Above the components: raised again when one is added.
    void keepOnTop();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRegion drawnRegion() const;

    std::vector<QRect> m_frames;
    std::vector<Guide> m_guides;
};

}  // namespace qingwu::app
