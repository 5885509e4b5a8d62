#pragma once
// What a screen reader reads of a list whose items open something when
// clicked, such as the examples list: each item is a list item named by its
// text that offers the press action, and pressing it does what a click
// does. The toolkit's own list items only offer to be selected.

#include <functional>

class QListWidget;
class QListWidgetItem;

namespace qingwu::app {

// From now on a screen reader pressing an item of list makes it the current
// item and calls open with it. Once per list, after the application has
// started; the list forgets it when it is destroyed.
void makeItemsPressable(QListWidget* list, std::function<void(QListWidgetItem*)> open);

}  // namespace qingwu::app
