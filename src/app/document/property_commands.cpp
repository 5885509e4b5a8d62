// The property commands of the page document: a property named by the
// property table set on a list of components or on the page.

#include "document/property_commands.h"

#include "document/page_document.h"
#include "model/component_style.h"
#include "model/property_values.h"

namespace qingwu::app {

namespace {

// The undo command id of property commands; merging is decided by the edit
// serial, the property and the components.
constexpr int kPropertyMerge = 5;

QString stepName(bool page) { return page ? QStringLiteral("修改窗口属性") : QStringLiteral("修改属性"); }

}  // namespace

PropertyCommand::PropertyCommand(PageDocument& document, std::string property, std::vector<Change> changes, int edit,
                                 const QString& text)
    : QUndoCommand(text), m_document(document), m_property(std::move(property)), m_changes(std::move(changes)),
      m_edit(edit) {}

PropertyCommand::PropertyCommand(PageDocument& document, std::string property, PageSettings before,
                                 PageSettings after, int edit, const QString& text)
    : QUndoCommand(text), m_document(document), m_property(std::move(property)), m_page(true),
      m_settingsBefore(std::move(before)), m_settingsAfter(std::move(after)), m_edit(edit) {}

// What followed the edit (the page's code, the phone layout) joins it as
// children: undone before it, redone after it.
void PropertyCommand::undo() {
    QUndoCommand::undo();
    if (m_page) m_document.setSettings(m_settingsBefore);
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) m_document.restoreComponent(it->before);
}

void PropertyCommand::redo() {
    if (m_page) m_document.setSettings(m_settingsAfter);
    for (const Change& change : m_changes) m_document.restoreComponent(change.after);
    QUndoCommand::redo();
}

int PropertyCommand::id() const { return m_edit == PageDocument::kNoEdit ? -1 : kPropertyMerge; }

bool PropertyCommand::sameTargets(const PropertyCommand& other) const {
    if (other.m_page != m_page || other.m_changes.size() != m_changes.size()) return false;
    for (size_t i = 0; i < m_changes.size(); ++i) {
        if (other.m_changes[i].after.component.handle != m_changes[i].after.component.handle) return false;
    }
    return true;
}

bool PropertyCommand::unchanged() const {
    if (m_page) return m_settingsBefore == m_settingsAfter;
    for (const Change& change : m_changes) {
        if (change.before != change.after) return false;
    }
    return true;
}

bool PropertyCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const PropertyCommand*>(other);
    if (!next || next->m_edit != m_edit || next->m_property != m_property || !sameTargets(*next)) return false;
    m_settingsAfter = next->m_settingsAfter;
    for (size_t i = 0; i < m_changes.size(); ++i) m_changes[i].after = next->m_changes[i].after;
    // A run back to where it began is no step, unless the code followed it
    // meanwhile (its rewrites are in the step).
    setObsolete(unchanged() && childCount() == 0);
    return true;
}

// The rows of a component's place and size.
static bool isPlaceProperty(const PropertyRule& rule) {
    return rule.live == Live::Left || rule.live == Live::Top || rule.live == Live::Width || rule.live == Live::Height;
}

bool PageDocument::setProperty(const QList<ControlRef>& components, std::string_view property, std::string_view value,
                               int edit) {
    std::vector<PropertyCommand::Change> changes;
    bool changed = false;
    for (ControlRef ref : components) {
        std::optional<ComponentSnapshot> before = m_model.snapshot(ref);
        if (!before) continue;
        const PropertyRule* rule = qingwu::property(before->component.kind, property);
        if (!rule) continue;  // a kind without the property keeps what it has
        if (valueFault(*rule, value) != ValueFault::None) return false;
        bool listed = false;
        for (const PropertyCommand::Change& change : changes) listed = listed || change.before.component.handle == ref;
        if (listed) continue;
        ComponentSnapshot after = *before;
        if (m_phoneView && isPlaceProperty(*rule)) {
            // On the phone the place rows are the phone place's: set on the
            // place as shown there, it becomes the phone place (the user's
            // own); the desktop place and the record stay.
            Component shown = shownComponent(before->component);
            std::optional<ComponentRecord> record = after.record;
            setPropertyValue(shown, record, *rule, value, m_newEditBoxMode);
            setPlace(after.component, {shown.left, shown.top, shown.width, shown.height});
        } else {
            setPropertyValue(after.component, after.record, *rule, value, m_newEditBoxMode);
        }
        changed = changed || after != *before;
        changes.push_back({std::move(*before), std::move(after)});
    }
    if (changes.empty()) return false;
    if (changed) push(new PropertyCommand(*this, std::string(property), std::move(changes), edit, stepName(false)));
    return true;
}

bool PageDocument::setStyle(const QList<ControlRef>& components, std::string_view style, std::string_view value,
                            int edit) {
    const StyleRule* rule = styleRule(style);
    if (!rule || styleValueFault(*rule, value) != ValueFault::None) return false;
    std::vector<PropertyCommand::Change> changes;
    bool changed = false;
    for (ControlRef ref : components) {
        std::optional<ComponentSnapshot> before = m_model.snapshot(ref);
        if (!before) continue;
        bool listed = false;
        for (const PropertyCommand::Change& change : changes) listed = listed || change.before.component.handle == ref;
        if (listed) continue;
        ComponentSnapshot after = *before;
        setStyleValue(after.component, *rule, value);
        changed = changed || after != *before;
        changes.push_back({std::move(*before), std::move(after)});
    }
    if (changes.empty()) return false;
    // Styles merge apart from properties of the same name: the key says which.
    if (changed)
        push(new PropertyCommand(*this, "样式:" + std::string(style), std::move(changes), edit,
                                 QStringLiteral("修改样式")));
    return true;
}

bool PageDocument::setPageProperty(std::string_view property, std::string_view value, int edit) {
    const PropertyRule* rule = qingwu::property(kWindowView, property);
    if (!rule || valueFault(*rule, value) != ValueFault::None) return false;
    PageSettings after = m_model.settings;
    setPagePropertyValue(after, *rule, value);
    if (after == m_model.settings) return true;
    push(new PropertyCommand(*this, std::string(property), m_model.settings, std::move(after), edit,
                             stepName(true)));
    return true;
}

void PageDocument::followEditBoxMode() {
    const Component* current = m_model.component(m_current);
    if (!current || current->kind != ComponentKind::EditBox) return;
    const PropertyRule* mode = qingwu::property(ComponentKind::EditBox, "inputMode");
    if (!mode) return;
    m_newEditBoxMode = propertyValue(*current, m_model.findRecord(current->kind, m_current), *mode, m_newEditBoxMode);
}

}  // namespace qingwu::app
