#pragma once
// The page model: per kind the placed components (in placement order), their
// records (found by key, order not significant), a counter and the current
// component; one page-wide order of all components (back to front: the
// design window stacks them so and the page gives them that z-index); and
// the page settings. Operations never throw; a component or
// record that is not there is simply not found.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/component.h"
#include "model/component_record.h"
#include "model/page_settings.h"

namespace qingwu {

// A component whole, as taking back a change needs it: the component, its
// own record and its place in its kind's list.
struct ComponentSnapshot {
    Component component;
    std::optional<ComponentRecord> record;
    size_t index = 0;       // in its kind's list
    size_t pageIndex = 0;   // in the page order

    bool operator==(const ComponentSnapshot&) const = default;
};

// A component planned but not yet on the page, and what its kind's counter
// becomes once it is.
struct PlannedComponent {
    ComponentSnapshot snapshot;
    std::int32_t counter = 0;
};

class PageModel {
public:
    PageSettings settings;

    // A handle no other component of this run has had.
    ControlRef newHandle() { return ++lastHandle_; }

    // Appends the component to its kind's list and the record to the end of
    // the kind's records; the component becomes the kind's current one. A
    // component without a handle gets a new one. Returns its handle.
    ControlRef addComponent(Component component, ComponentRecord record);

    // Increments the kind's counter and returns it.
    std::int32_t nextNumber(ComponentKind kind);
    std::int32_t counter(ComponentKind kind) const { return perKind_[kindIndex(kind)].counter; }

    // Sets the counter to the largest of `tags`, 0 when there are none.
    void restoreCounter(ComponentKind kind, std::span<const std::int32_t> tags);

    // Places a new component as the design surface does: the next number as
    // its tag, the kind's default caption and template values, and the
    // default record. Returns its handle.
    ControlRef placeComponent(ComponentKind kind, int left, int top, int width, int height,
                              std::string_view inputMode = "单行输入");

    // The first record in list order whose key (its whole first field) is
    // kind word + tag, the tag alone, or for a table "高级表格" + tag.
    const ComponentRecord* findRecord(ComponentKind kind, ControlRef ref) const;

    // Removes the record findRecord gives, if any, and puts `record` first.
    void replaceRecord(ComponentKind kind, ControlRef ref, ComponentRecord record);
    // Sets field n (from 1) of the component's record, as replaceRecord
    // does with the whole record; fields missing before it are left empty.
    // Nothing for a component without a record.
    void setRecordField(ControlRef ref, int n, std::string_view value);

    // Removes the component and its own record.
    void removeComponent(ComponentKind kind, ControlRef ref);

    // The component as a whole, or nothing when it is not on the page.
    std::optional<ComponentSnapshot> snapshot(ControlRef ref) const;
    // Puts a component back as the snapshot holds it: its values and record
    // when it is on the page; otherwise it comes back at its place in the
    // list, with its handle, as the kind's current component.
    void restore(const ComponentSnapshot& snapshot);
    void setCounter(ComponentKind kind, std::int32_t value) { state(kind).counter = value; }

    // Removes every component of every kind. Records stay; a record without a
    // component is never read.
    void clearComponents();

    // Empties the ten record lists (a project being opened replaces them).
    void clearRecords();

    const std::vector<Component>& components(ComponentKind kind) const { return perKind_[kindIndex(kind)].components; }
    const std::vector<ComponentRecord>& records(ComponentKind kind) const { return perKind_[kindIndex(kind)].records; }
    size_t componentCount() const;

    Component* component(ControlRef ref);
    const Component* component(ControlRef ref) const;

    // Every component of the page, back to front. A new component goes in
    // front; a restored one back where it was.
    const std::vector<ControlRef>& pageOrder() const { return order_; }
    // Puts the components in this order, back to front; ignored unless it
    // names every component of the page once.
    void setPageOrder(std::vector<ControlRef> order);

    ControlRef current(ComponentKind kind) const { return perKind_[kindIndex(kind)].current; }
    void setCurrent(ComponentKind kind, ControlRef ref) { perKind_[kindIndex(kind)].current = ref; }

    // The component placeComponent would place, with the handle the next new
    // component gets, as a snapshot that restore() adds at the end of its
    // kind's list and in front of the page; the page and the counter stay as
    // they are. Plan one, add it, then plan the next.
    PlannedComponent plannedPlacement(ComponentKind kind, int left, int top, int width, int height,
                                      std::string_view inputMode = "单行输入") const;

private:
    struct KindState {
        std::vector<Component> components;
        std::vector<ComponentRecord> records;
        std::int32_t counter = 0;
        ControlRef current = kNoControl;
    };

    KindState& state(ComponentKind kind) { return perKind_[kindIndex(kind)]; }
    const KindState& state(ComponentKind kind) const { return perKind_[kindIndex(kind)]; }
    std::vector<ComponentRecord>::const_iterator findRecordIn(const KindState& s, const Component& c) const;

    std::array<KindState, kKindCount> perKind_;
    std::unordered_map<ControlRef, ComponentKind> kindOfHandle_;
    std::vector<ControlRef> order_;
    ControlRef lastHandle_ = 0;
};

// Whether a record key names the component: kind word + tag, the bare tag
// (labels read from a project), or "高级表格" + tag (tables read from a
// project). Always the whole key, never a part of it.
bool recordKeyMatches(std::string_view key, ComponentKind kind, std::string_view tag);

// Every file the design names: the window's background picture and each
// component's picture or media file, as stored (relative or absolute),
// without repeats. Placeholders that name no file are left out.
std::vector<std::string> namedFiles(const PageModel& model);

// A copy of `copied` as the new component `planned` (its own number, key
// and handle) at (left, top): every value the copy had, its record's
// fields and styles included; a caption that was the old name becomes the
// new name, the copy is not locked, so it can be moved where it belongs,
// and it has no phone place yet (the phone layout puts it at the end).
ComponentSnapshot pastedComponent(const ComponentSnapshot& copied, const ComponentSnapshot& planned, int left, int top);

}  // namespace qingwu
