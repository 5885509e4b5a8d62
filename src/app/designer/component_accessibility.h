#pragma once
// What a screen reader reads of the components placed on the design window:
// each is announced by its key (组合框1, not the combo box's first item), and
// a label also offers its caption as its text, so every placed component
// can be read.

class QWidget;

namespace qingwu::app {

// Installs the accessibility factory for placed components; once per run,
// after the application has started.
void installComponentAccessibility();

// Once a widget is known as a placed component: its reader is made anew.
void renewAccessibility(QWidget* widget);

}  // namespace qingwu::app
