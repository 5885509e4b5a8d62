/*
 * Builds the component box's labels, one per kind, and keeps the chosen kind in the labels
 * themselves: a sunken frame is the choice, so chosenKind reads it back by scanning the frames,
 * and choose and clearChoice rewrite them. A left press on any label is swallowed and reported
 * through labelPressed. The box never changes its own choice, so whoever listens must call choose.
 */
#include "designer/component_box.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

namespace qingwu::app {
namespace {

// Two columns of five labels, each 46 x 32, inside the group box.
constexpr int kColumnX[2] = {8, 68};
constexpr int kRowY[5] = {16, 52, 88, 124, 160};
constexpr QSize kLabelSize(46, 32);
constexpr int kBoxHeight = 200;

void setSunken(QLabel* label, bool sunken) {
    label->setFrameStyle(QFrame::Panel | (sunken ? QFrame::Sunken : QFrame::Raised));
}

}  // namespace

ComponentBox::ComponentBox(QGroupBox* box) : QObject(box), m_box(box) {
    m_box->setMinimumHeight(kBoxHeight);
    for (ComponentKind kind : allKinds()) {
        const KindInfo& info = kindInfo(kind);
        const int i = kindIndex(kind);
        auto* label = new QLabel(QString::fromUtf8(info.boxCaption.data(), qsizetype(info.boxCaption.size())), m_box);
        label->setObjectName(QString::fromUtf8(info.boxLabel.data(), qsizetype(info.boxLabel.size())));
        label->setAlignment(Qt::AlignCenter);
        label->setLineWidth(2);
        // A kind's index i picks column i % 2 and row i / 2, so it must stay below ten to fit the
        // tables; index 3 lands at (68, 52).
        label->setGeometry(QRect(QPoint(kColumnX[i % 2], kRowY[i / 2]), kLabelSize));
        label->setToolTip(QString::fromUtf8(info.word.data(), qsizetype(info.word.size())));
        setSunken(label, false);
        label->installEventFilter(this);
        m_labels[static_cast<size_t>(i)] = label;
    }
}

std::optional<ComponentKind> ComponentBox::chosenKind() const {
    for (ComponentKind kind : allKinds()) {
        if (label(kind)->frameShadow() == QFrame::Sunken) return kind;
    }
    return std::nullopt;
}

void ComponentBox::choose(ComponentKind kind) {
    for (ComponentKind other : allKinds()) setSunken(label(other), other == kind);
}

void ComponentBox::clearChoice() {
    for (ComponentKind kind : allKinds()) setSunken(label(kind), false);
}

bool ComponentBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (ComponentKind kind : allKinds()) {
            if (watched == label(kind)) {
                emit labelPressed(kind);
                // Returning true keeps the press from the label; other events fall through to the
                // base filter.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qingwu::app
