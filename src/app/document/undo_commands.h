#pragma once
// The undo commands of the page document, one class for each shape of
// change: a component added, removed or changed, and the page's settings.
// Each keeps the states before and after and makes them through the
// document, the first redo (the push) included.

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

class ChangeComponentCommand : public QUndoCommand {
public:
    // Steps with the same merge id on the same component in a row merge; so
    // do the steps of one gesture (gesture != 0), whatever their merge id.
    ChangeComponentCommand(PageDocument& document, ComponentSnapshot before, ComponentSnapshot after,
                           const QString& text, int mergeId, int gesture);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    PageDocument& m_document;
    ComponentSnapshot m_before;
    ComponentSnapshot m_after;
    int m_mergeId;
    int m_gesture;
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
