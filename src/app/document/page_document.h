#pragma once
// The page document: the page being designed and the history of what was
// done to it. It owns the page model and the undo stack; every design
// action is recorded as one undo command, and every change an undo or redo
// makes goes through the document, which signals what changed so that the
// design window and the property grid follow.
//
// A view that changes the page itself (a drag, a placement) records the
// change afterwards with one of the record functions; the command's first
// redo then has nothing left to do.

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include "model/page_model.h"

namespace qingwu::app {

class PageDocument : public QObject {
    Q_OBJECT
public:
    explicit PageDocument(QObject* parent = nullptr);

    PageModel& model() { return m_model; }
    const PageModel& model() const { return m_model; }
    QUndoStack& undoStack() { return m_undo; }

    // The keywords generating and translating use; the mode boxes follow.
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // Where the project was last saved or opened (its folder and the file
    // name without extension), empty for a page saved nowhere yet.
    QString projectPath() const { return m_projectPath; }
    void setProjectPath(const QString& path) { m_projectPath = path; }
    // The project's file name ("示例.汀HTML"; "无标题.汀HTML" for a page saved
    // nowhere yet); the project tab shows it.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& name);

    // Whether the page holds work no file holds: a change in its history
    // since the last save or open, or a page brought back from a recovery
    // copy (saved nowhere, whatever its history says).
    bool isModified() const { return m_restored || !m_undo.isClean(); }
    // The page is what its file holds now (saved or opened).
    void markSaved();
    // The page came back from a recovery copy.
    void markRestored() { m_restored = true; }
    // The project path of the last page compile; Run and Preview show its
    // ".html".
    QString lastCompiledPagePath() const { return m_lastCompiledPagePath; }
    void setLastCompiledPagePath(const QString& path) { m_lastCompiledPagePath = path; }

    // The selection: the components the design commands act on, and the
    // current one among them, which has the handles and which the property
    // grid shows and edits. A paste or a placement selects what it made.
    // The model's current component of a kind follows the current one.
    ControlRef current() const { return m_current; }
    const QList<ControlRef>& selection() const { return m_selection; }
    // Selects one component (kNoControl: none); selectionChanged follows
    // when that changes what is selected.
    void select(ControlRef ref);
    void clearSelection() { select(kNoControl); }

    // Replaces the whole page (a project opened into a fresh model) and
    // forgets the history: nothing of the old page can be undone into the
    // new one.
    void replacePage(PageModel page);
    // Forgets the history (a new page).
    void clearHistory() { m_undo.clear(); }

    // The changes undo commands make; each signals what it changed.
    void restoreComponent(const ComponentSnapshot& snapshot);
    void removeComponent(ControlRef ref);
    void setCounter(ComponentKind kind, std::int32_t value) { m_model.setCounter(kind, value); }
    void setSettings(const PageSettings& settings);

    // Records an action already done to the page as one undo step, and
    // announces the change, so every view shows it.
    // A component was placed or pasted; the kind's counter stood at
    // counterBefore until then.
    void recordAdded(ControlRef ref, std::int32_t counterBefore, const QString& text);
    // A component was deleted; `before` is how it was.
    void recordRemoved(const ComponentSnapshot& before, const QString& text);
    // A component changed from `before` to what it is now. Steps with the
    // same merge id on the same component in a row merge into one (arrow
    // nudges, typing); -1 never merges. Nothing is recorded when nothing
    // changed.
    void recordChanged(const ComponentSnapshot& before, const QString& text, int mergeId = -1);
    // The page's settings changed from `before` to what they are now.
    void recordSettings(const PageSettings& before, const QString& text);

    // Merge ids of recordChanged.
    static constexpr int kNudge = 1;
    static constexpr int kTyping = 2;

signals:
    void componentAdded(ControlRef ref);
    void componentRemoved(ControlRef ref);
    void componentChanged(ControlRef ref);
    void settingsChanged();
    void pageReplaced();
    void selectionChanged();
    void fileNameChanged(const QString& name);
    void modeChanged(Mode mode);

private:
    PageModel m_model;
    QUndoStack m_undo;
    Mode m_mode = Mode::Chinese;
    QString m_projectPath;
    QString m_fileName;
    bool m_restored = false;
    QString m_lastCompiledPagePath;
    QList<ControlRef> m_selection;
    ControlRef m_current = kNoControl;
};

}  // namespace qingwu::app
