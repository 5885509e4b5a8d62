#pragma once
// The component box "组件箱_分组框": ten labels, one per kind, in two columns
// of five. The chosen kind is the label that shows the sunken border; the
// others show the raised border.

#include <QObject>
#include <array>
#include <optional>

#include "model/component_kind.h"

class QGroupBox;
class QLabel;

namespace qingwu::app {

class ComponentBox : public QObject {
    Q_OBJECT
public:
    // Fills box with the ten labels "系统伪标签1" to "系统伪标签10".
    explicit ComponentBox(QGroupBox* box);

    QGroupBox* box() const { return m_box; }
    QLabel* label(ComponentKind kind) const { return m_labels[static_cast<size_t>(kindIndex(kind))]; }

    // The first kind in box order whose label is sunken.
    std::optional<ComponentKind> chosenKind() const;
    // Sinks the kind's label and raises the other nine.
    void choose(ComponentKind kind);
    // Raises every label: nothing is chosen.
    void clearChoice();

signals:
    void labelPressed(qingwu::ComponentKind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* m_box;
    std::array<QLabel*, kKindCount> m_labels{};
};

}  // namespace qingwu::app
