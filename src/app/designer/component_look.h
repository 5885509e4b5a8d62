#pragma once
// The one place that turns a component's styles (字号, 圆角, 背景颜色, ...)
// into what its widget on the design window shows, for every kind alike: a
// style sheet rule for the widget itself after its kind's own look, the
// alignment of its text and an offset shadow. A component without styles
// keeps exactly its kind's look.

#include <QString>

#include "model/component.h"

class QWidget;

namespace qingwu::app {

// The look the kind gives its widget (a style sheet; may be empty), kept on
// the widget so the styles are drawn over it.
void setKindLook(QWidget* widget, const QString& look);

// The style sheet rule that draws the component's styles on its own widget
// (and on no widget inside it); empty without styles. `link` says a label
// is a link, whose letters keep the link's colour as in a browser.
QString styleLook(const Component& component, bool link = false);

// Shows the component's styles on its widget: its kind's look with the
// styles' rule, the text alignment and the shadow.
void showStyles(QWidget* widget, const Component& component, bool link);

}  // namespace qingwu::app
