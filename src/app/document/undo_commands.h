#pragma once
// The undo commands of the page document, one class for each shape of
// change: a component added, removed or changed, and the page's settings.
// Each keeps the states before and after and makes them through the
// document, the first redo (the push) included. What a change caused later
// (the page's code following it) joins it as child commands: redone after
// the change, undone before it.

#include <QUndoCommand>

#include "model/page_model.h"

namespace qingwu::app {

class PageDocument;

class AddComponentCommand : public QUndoCommand {
public:
    AddComponentCommand(PageDocument& document, ComponentSnapshot added, std::int32_t counterBefore,
                        std::int32_t counterAfter, const QString& text);
    void undo() override;
    void redo() override;

private:
    PageDocument& m_document;
    ComponentSnapshot m_added;
    std::int32_t m_counterBefore;
    std::int32_t m_counterAfter;
};

class RemoveComponentCommand : public QUndoCommand {
public:
    RemoveComponentCommand(PageDocument& document, ComponentSnapshot removed, const QString& text);
    void undo() override;
    void redo() override;

private:
    PageDocument& m_document;
    ComponentSnapshot m_removed;
};

// One or several components changed together (a group moved, aligned or
// edited as one).
class ChangeComponentCommand : public QUndoCommand {
public:
    struct Change {
        ComponentSnapshot before;
        ComponentSnapshot after;
    };
    // Steps with the same merge id on the same components in a row merge; so
    // do the steps of one gesture (gesture != 0), whatever their merge id.
    ChangeComponentCommand(PageDocument& document, std::vector<Change> changes, const QString& text, int mergeId,
                           int gesture);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    bool sameComponents(const ChangeComponentCommand& other) const;

    PageDocument& m_document;
    std::vector<Change> m_changes;
    int m_mergeId;
    int m_gesture;
};

// The phone places a change moved (the phone layout following a desktop
// change), joined to that change's step as its child: only the phone
// places, so the change's own snapshots stay as they are.
class PhonePlacesCommand : public QUndoCommand {
public:
    struct Change {
        ControlRef ref = kNoControl;
        PhonePlace before;
        PhonePlace after;
    };
    PhonePlacesCommand(PageDocument& document, std::vector<Change> changes, QUndoCommand* parent);
    void undo() override;
    void redo() override;
    // A later following in the same step (a run of nudges): the first
    // before of each component stays, its after becomes the new one.
    void append(const std::vector<Change>& changes);

private:
    PageDocument& m_document;
    std::vector<Change> m_changes;
};

// The page order changed (a component brought to the front, sent back).
class ReorderCommand : public QUndoCommand {
public:
    ReorderCommand(PageDocument& document, std::vector<ControlRef> before, std::vector<ControlRef> after,
                   const QString& text);
    void undo() override;
    void redo() override;

private:
    PageDocument& m_document;
    std::vector<ControlRef> m_before;
    std::vector<ControlRef> m_after;
};

class SettingsCommand : public QUndoCommand {
public:
    SettingsCommand(PageDocument& document, PageSettings before, PageSettings after, const QString& text,
                    int mergeId);
    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    PageDocument& m_document;
    PageSettings m_before;
    PageSettings m_after;
    int m_mergeId;
};

}  // namespace qingwu::app
