/*
 * Keeps a page's components per kind: each kind has its components, records, counter and current
 * component, alongside a handle-to-kind map and a page-wide back-to-front order. Adding, removing
 * and restoring update all of these together, so component() resolves a handle through the map and
 * the order names each component once. Records are tied to components by key, built from the kind
 * and the tag, not by position, so replaceRecord may reorder them freely. Snapshots, plans and
 * pastes are built on placeComponent and restore, so undo and paste leave the state a direct
 * placement would.
 */
#include "model/page_model.h"

#include <algorithm>

#include "model/property_table.h"

namespace qingwu {

// Beyond the bare tag, the key must be exactly a word followed by the tag, which the size check
// enforces: with word "W" and tag "3", "W3" matches but "W13" does not, since its length is 3, not
// 2.
bool recordKeyMatches(std::string_view key, ComponentKind kind, std::string_view tag) {
    if (key == tag) return true;
    auto prefixedBy = [&](std::string_view word) {
        return key.size() == word.size() + tag.size() && key.starts_with(word) && key.ends_with(tag);
    };
    if (prefixedBy(kindInfo(kind).word)) return true;
    return kind == ComponentKind::Table && prefixedBy(kTableLineWord);
}

ControlRef PageModel::addComponent(Component component, ComponentRecord record) {
    // A caller-supplied handle still raises lastHandle_, so later new handles never repeat it.
    if (component.handle == kNoControl) component.handle = newHandle();
    lastHandle_ = std::max(lastHandle_, component.handle);
    const ControlRef ref = component.handle;
    KindState& s = state(component.kind);
    // The map lets component() find a handle's kind without scanning the list of every kind.
    kindOfHandle_[ref] = component.kind;
    // The back of order_ is the front of the page, so a new component stacks on top.
    order_.push_back(ref);
    s.components.push_back(std::move(component));
    s.records.push_back(std::move(record));
    s.current = ref;
    return ref;
}

std::int32_t PageModel::nextNumber(ComponentKind kind) {
    std::int32_t& counter = state(kind).counter;
    if (counter < INT32_MAX) ++counter;  // a counter at the top stays there rather than wrap to negative tags
    return counter;
}

void PageModel::restoreCounter(ComponentKind kind, std::span<const std::int32_t> tags) {
    std::int32_t largest = 0;
    // With no tags, largest stays 0, so the next number given is 1.
    if (!tags.empty()) largest = *std::max_element(tags.begin(), tags.end());
    state(kind).counter = largest;
}

ControlRef PageModel::placeComponent(ComponentKind kind, int left, int top, int width, int height,
                                     std::string_view inputMode) {
    // The tag is the counter's next value as decimal text, so placing advances the counter even if
    // the component is later removed.
    Component c = componentWithDefaults(kind, std::to_string(nextNumber(kind)));
    c.handle = newHandle();
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    ComponentRecord record = defaultRecord(c, inputMode);
    return addComponent(std::move(c), std::move(record));
}

// Matches on the component's kind and tag only, not its handle, and returns the first match in
// list order.
std::vector<ComponentRecord>::const_iterator PageModel::findRecordIn(const KindState& s, const Component& c) const {
    return std::find_if(s.records.begin(), s.records.end(),
                        [&](const ComponentRecord& r) { return recordKeyMatches(r.key(), c.kind, c.tag); });
}

const ComponentRecord* PageModel::findRecord(ComponentKind kind, ControlRef ref) const {
    const Component* c = component(ref);
    // A handle of another kind gives nothing, so the caller's kind must agree with the
    // component's.
    if (!c || c->kind != kind) return nullptr;
    const KindState& s = state(kind);
    auto it = findRecordIn(s, *c);
    return it == s.records.end() ? nullptr : &*it;
}

void PageModel::replaceRecord(ComponentKind kind, ControlRef ref, ComponentRecord record) {
    const Component* c = component(ref);
    if (!c || c->kind != kind) return;
    KindState& s = state(kind);
    auto it = findRecordIn(s, *c);
    if (it != s.records.end()) s.records.erase(it);
    // The new record goes first, so findRecord reaches it before any other record whose key
    // matches too.
    s.records.insert(s.records.begin(), std::move(record));
}

void PageModel::removeComponent(ComponentKind kind, ControlRef ref) {
    const Component* c = component(ref);
    if (!c || c->kind != kind) return;
    KindState& s = state(kind);
    // The record is found before the component is erased, because c points into s.components and
    // findRecordIn reads its tag.
    auto record = findRecordIn(s, *c);
    if (record != s.records.end()) s.records.erase(record);
    std::erase_if(s.components, [ref](const Component& x) { return x.handle == ref; });
    kindOfHandle_.erase(ref);
    std::erase(order_, ref);
    // A removed current component leaves its kind with no current component, not with a handle
    // that no longer resolves.
    if (s.current == ref) s.current = kNoControl;
}

std::optional<ComponentSnapshot> PageModel::snapshot(ControlRef ref) const {
    const Component* c = component(ref);
    if (!c) return std::nullopt;
    const auto& list = state(c->kind).components;
    ComponentSnapshot out{*c, std::nullopt, 0};
    // index and pageIndex are the positions restore uses to put a removed component back where it
    // stood.
    out.index = static_cast<size_t>(std::find_if(list.begin(), list.end(),
                                                 [ref](const Component& x) { return x.handle == ref; }) -
                                    list.begin());
    out.pageIndex = static_cast<size_t>(std::find(order_.begin(), order_.end(), ref) - order_.begin());
    if (const ComponentRecord* record = findRecord(c->kind, ref)) out.record = *record;
    return out;
}

void PageModel::restore(const ComponentSnapshot& snapshot) {
    const Component& wanted = snapshot.component;
    if (wanted.handle == kNoControl) return;
    if (Component* present = component(wanted.handle)) {
        // A snapshot of a different kind under the same handle is ignored rather than moving the
        // component between kinds.
        if (present->kind != wanted.kind) return;
        *present = wanted;
        if (snapshot.record) replaceRecord(wanted.kind, wanted.handle, *snapshot.record);
        return;
    }
    KindState& s = state(wanted.kind);
    // Positions are clamped: index 5 in a list of 3 inserts at 3, the end.
    const auto at = s.components.begin() + static_cast<std::ptrdiff_t>(std::min(snapshot.index, s.components.size()));
    s.components.insert(at, wanted);
    // A returning record goes last; lookup is by key, so its place in the list does not matter.
    if (snapshot.record) s.records.push_back(*snapshot.record);
    kindOfHandle_[wanted.handle] = wanted.kind;
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(std::min(snapshot.pageIndex, order_.size())),
                  wanted.handle);
    // Raising lastHandle_ keeps newHandle from issuing the restored handle again.
    lastHandle_ = std::max(lastHandle_, wanted.handle);
    s.current = wanted.handle;
}

void PageModel::setPageOrder(std::vector<ControlRef> order) {
    // The new order must be a permutation of the current one, with the same size and the same
    // handles once both are sorted; otherwise nothing changes.
    if (order.size() != order_.size()) return;
    std::vector<ControlRef> sorted = order, present = order_;
    std::sort(sorted.begin(), sorted.end());
    std::sort(present.begin(), present.end());
    if (sorted != present) return;
    order_ = std::move(order);
}

void PageModel::clearComponents() {
    // Counters are kept, so the tags of components placed after a clear keep rising.
    for (KindState& s : perKind_) {
        s.components.clear();
        s.current = kNoControl;
    }
    kindOfHandle_.clear();
    order_.clear();
}

void PageModel::clearRecords() {
    for (KindState& s : perKind_) s.records.clear();
}

size_t PageModel::componentCount() const {
    size_t n = 0;
    for (const KindState& s : perKind_) n += s.components.size();
    return n;
}

Component* PageModel::component(ControlRef ref) {
    // The non-const overload reuses the const lookup; const is removed only from a pointer into
    // this model, which is non-const here.
    return const_cast<Component*>(static_cast<const PageModel*>(this)->component(ref));
}

const Component* PageModel::component(ControlRef ref) const {
    auto kind = kindOfHandle_.find(ref);
    if (kind == kindOfHandle_.end()) return nullptr;
    for (const Component& c : state(kind->second).components)
        if (c.handle == ref) return &c;
    return nullptr;
}

// Placed on a page of its own that starts where this one stands (the same
// last handle, counter and settings), so the plan is whatever placeComponent
// makes and cannot drift from it.
PlannedComponent PageModel::plannedPlacement(ComponentKind kind, int left, int top, int width, int height,
                                             std::string_view inputMode) const {
    PageModel scratch;
    scratch.settings = settings;
    scratch.lastHandle_ = lastHandle_;
    scratch.setCounter(kind, counter(kind));
    const ControlRef ref = scratch.placeComponent(kind, left, top, width, height, inputMode);
    // counter is the value the scratch counter reached: this page's counter plus one, unless it
    // already stood at INT32_MAX.
    PlannedComponent plan{*scratch.snapshot(ref), scratch.counter(kind)};
    // The scratch page would give the positions of an empty page, so the positions are set to the
    // ends of this page's kind list and page order instead.
    plan.snapshot.index = components(kind).size();
    plan.snapshot.pageIndex = order_.size();
    return plan;
}

void PageModel::setRecordField(ControlRef ref, int n, std::string_view value) {
    const Component* c = component(ref);
    const ComponentRecord* record = c ? findRecord(c->kind, ref) : nullptr;
    if (!record || n < 1) return;
    std::vector<std::string> fields;
    const std::string& text = record->text;
    size_t start = 0;
    // Text with k separators gives k+1 fields, and an empty text gives one empty field.
    for (size_t bar; (bar = text.find(kRecordSeparator, start)) != std::string::npos; start = bar + 1)
        fields.push_back(text.substr(start, bar - start));
    fields.push_back(text.substr(start));
    // Padding: with 2 fields and n 4, fields 3 and 4 are added, and field 3 stays empty.
    if (fields.size() < static_cast<size_t>(n)) fields.resize(static_cast<size_t>(n));
    fields[static_cast<size_t>(n - 1)] = value;
    replaceRecord(c->kind, ref, ComponentRecord::fromFields(fields));
}

ComponentSnapshot pastedComponent(const ComponentSnapshot& copied, const ComponentSnapshot& planned, int left, int top) {
    // When the kinds differ, the plan comes back unchanged, so the paste places a default
    // component.
    if (copied.component.kind != planned.component.kind) return planned;
    ComponentSnapshot out = planned;
    Component& c = out.component;
    c = copied.component;
    // Handle and tag come from the plan, so the copy gets its own record key and number.
    c.handle = planned.component.handle;
    c.tag = planned.component.tag;
    c.left = left;
    c.top = top;
    c.locked = false;
    // It keeps the look, but its phone place would lie on the original's:
    // it gets one at the end of the phone column like any new component.
    c.phone = {};
    // A caption equal to the original's key is taken as the default name, so it follows the new
    // key.
    if (copied.component.caption == copied.component.key()) c.caption = c.key();
    if (!copied.record) return out;
    // The record is rebuilt in property-table order after key and handle: live properties are
    // computed from the pasted component, and the rest are copied field by field from the original
    // record.
    std::vector<std::string> fields = {c.key(), std::to_string(c.handle)};
    for (const PropertyRule& rule : propertiesOf(c.kind)) {
        if (!rule.inRecord()) continue;
        fields.push_back(rule.live != Live::None ? liveText(c, rule.live) : std::string(copied.record->field(rule.field)));
    }
    out.record = ComponentRecord::fromFields(fields);
    return out;
}

std::vector<std::string> namedFiles(const PageModel& model) {
    std::vector<std::string> files;
    auto add = [&files](std::string_view path) {
        // Empty paths and kUnsetAddress are skipped, and repeats are kept once, in the order first
        // seen.
        if (path.empty() || path == kUnsetAddress) return;
        if (std::find(files.begin(), files.end(), path) == files.end()) files.emplace_back(path);
    };
    // The background comes first, then kinds in allKinds order, path properties in table order and
    // components in placement order.
    add(model.settings.backgroundPicturePath);
    for (ComponentKind kind : allKinds()) {
        for (const PropertyRule& rule : propertiesOf(kind)) {
            if (rule.type != ValueType::Path || !rule.inRecord()) continue;
            for (const Component& c : model.components(kind)) {
                const std::string_view value = recordValue(model.findRecord(kind, c.handle), kind, rule.id);
                // A new record holds the row's placeholder until a file is chosen.
                if (value != rule.placed) add(value);
            }
        }
    }
    return files;
}

}  // namespace qingwu
