#pragma once
// One widget kind per component kind, made by a factory per kind, looking
// like what the generated page shows. The widget only shows its component:
// the page model holds the values, and the design surface copies them onto
// the widget after every change.

#include <QWidget>

#include "model/component.h"
#include "model/component_record.h"

namespace qingwu::app {

// The widget of a new component of the kind, a child of the surface.
QWidget* createComponentWidget(const Component& component, QWidget* surface);

// Place and size: the component's live geometry. A negative size (only a
// damaged project can hold one) shows as an empty widget.
void showGeometry(QWidget* widget, const Component& component);

// Caption, title, checked state, content, table cells and the record's
// picture or items: everything the widget shows besides its geometry.
void showContents(QWidget* widget, const Component& component, const ComponentRecord* record);

// The pointer over a component tells whether the mouse may drag it: the
// forbidden pointer when it is locked.
void showLock(QWidget* widget, bool locked);

// The handle of the component a widget (or a widget inside it) shows, or
// kNoControl for any other widget.
ControlRef handleOfWidget(const QObject* object);
// The component's own widget for a widget inside it (a text box's viewport).
QWidget* componentWidgetOf(QObject* object);

// Kinds whose widget takes typing: an edit box, a text box, a table's
// cells, a drop-down list. They are typed into only in the editing mode,
// entered on purpose; until then the keys act on the design.
bool takesTyping(ComponentKind kind);
// Lets the widget take the focus and the keys (editing) or keeps them from it.
void allowTyping(QWidget* widget, bool editing);

// The size a component takes when it is placed with a click instead of a
// dragged frame.
QSize defaultComponentSize(ComponentKind kind);

// Content text as the model keeps it (CR LF line ends) and as a text widget
// shows it (LF).
QString contentForWidget(const std::string& content);

// The font families a text box's font choice ("宋体", "默认", ...) draws in:
// the chosen one first, then the page's own.
QStringList textBoxFamilies(std::string_view font);
std::string contentForModel(const QString& text);

}  // namespace qingwu::app
