#pragma once
// The page document: the page being designed and the history of what was
// done to it. It owns the page model and the undo stack.
//
// Commands first: every change of the page is an undo command pushed when
// it happens, and the push itself (the command's first redo) makes the
// change. A view never changes the model: it works out the state it wants
// (a component moved, a record rebuilt, a component planned with
// plannedPlacement) and hands it to one of the push functions below. Every
// change a command makes, on its push, undo or redo alike, goes through the
// document, which signals what changed; the design window and the property
// grid follow those signals only.
//
// One user action is one undo step: a Step held around several pushes makes
// them one; runs of nudges or typing on one component merge by merge id;
// the pushes of one gesture (a drag, a resize by a handle) merge by the
// serial beginGesture gives it, so two gestures never merge.

#include <QList>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include "model/geometry.h"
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
    Mode mode() const { return m_model.settings.mode; }
    void setMode(Mode mode);
    // Where the project was last saved or opened (its folder and the file
    // name without extension), empty for a page saved nowhere yet.
    QString projectPath() const { return m_projectPath; }
    void setProjectPath(const QString& path) { m_projectPath = path; }
    // The folder of the project (ending in "/"), empty for a page saved
    // nowhere yet: the site the page belongs to.
    QString projectFolder() const { return m_projectPath.left(m_projectPath.lastIndexOf(QLatin1Char('/')) + 1); }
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
    void markRestored();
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
    // Selects the components (those on the page, each once, in the order
    // given) with `current` as the current one; a current that is not among
    // them gives the last.
    void setSelection(const QList<ControlRef>& refs, ControlRef current);
    // Adds the component to the selection as the current one, or takes it
    // out (the last of the others becomes current).
    void toggleSelected(ControlRef ref);
    // Every component, in the page order; the current one stays current.
    void selectAll();
    bool isSelected(ControlRef ref) const { return m_selection.contains(ref); }

    // The phone view: the design shows and changes each component's phone
    // place (Component::phone) instead of its desktop one. A way of looking
    // at the page, no step of its history; phoneViewChanged follows.
    bool phoneView() const { return m_phoneView; }
    void setPhoneView(bool on);
    // The place the design shows and the tools move: the phone place in the
    // phone view, else the desktop one.
    Box placeOf(const Component& component) const;
    // Sets that place in a component about to be pushed; a place set on the
    // phone is the user's own (refined), so desktop changes leave it.
    void setPlace(Component& component, const Box& box) const;
    // The component as the design shows it: on the phone, its phone place
    // stands in its place and size (what the grid shows and edits there).
    Component shownComponent(const Component& component) const;
    // Makes the page's phone layout when it has none: one undo step.
    void makePhoneLayoutWhenNone();
    // Hides the components on phones or shows them again: one undo step.
    void setHiddenOnPhone(const QList<ControlRef>& refs, bool hidden);

    // Replaces the whole page (a project opened into a fresh model) and
    // forgets the history: nothing of the old page can be undone into the
    // new one.
    void replacePage(PageModel page);
    // Forgets the history (a new page).
    void clearHistory();

    // Merge ids of changeComponent: a run of steps with the same id on the
    // same component is one undo step.
    static constexpr int kNoMerge = -1;
    static constexpr int kNudge = 1;
    static constexpr int kTyping = 2;
    static constexpr int kGesture = 3;  // taken by the steps of a gesture
    static constexpr int kWindowResize = 4;
    static constexpr int kNoGesture = 0;

    // Each push function pushes one command whose push makes the change and
    // announces it; a push that would change nothing pushes nothing.

    // Adds a component planned but not on the page (PageModel::
    // plannedPlacement); the kind's counter stands at counterBefore until
    // then and at counterAfter after.
    void addComponent(ComponentSnapshot added, std::int32_t counterBefore, std::int32_t counterAfter,
                      const QString& text);
    // Plans a new component of the kind at the place as the model places
    // one and adds it. Returns its handle.
    ControlRef placeComponent(ComponentKind kind, int left, int top, int width, int height,
                              std::string_view inputMode, const QString& text);
    // Removes the components, as one undo step; undone, each comes back at
    // its place in the page order and its kind's list.
    void removeComponents(const QList<ControlRef>& refs, const QString& text);
    // Makes the component what `after` holds (its values and record; its
    // places in the lists stay). Steps with the same merge id on the same
    // component in a row merge into one, as do the steps of one gesture
    // (the serial beginGesture gave).
    void changeComponent(const ComponentSnapshot& after, const QString& text, int mergeId = kNoMerge,
                         int gesture = kNoGesture);
    // Several components changed as one undo step; merging as
    // changeComponent does, for the same components in the same order.
    void changeComponents(const QList<ComponentSnapshot>& afters, const QString& text, int mergeId = kNoMerge,
                          int gesture = kNoGesture);
    // The page order (back to front) becomes `order`, a rearrangement of
    // the page's components; pageOrderChanged follows.
    void reorder(const std::vector<ControlRef>& order, const QString& text);
    // The page's settings; steps with the same merge id in a row merge into
    // one (the sizes one resize of the design window passes through).
    void changeSettings(const PageSettings& after, const QString& text, int mergeId = kNoMerge);

    // Property commands (property_commands.cpp). A property, named as the
    // property table names it, takes the value on every listed component
    // whose kind has it (a single edit is a list of one), or on the page;
    // one undo step, which changes the components' values and records as
    // the table says. Refused (false, nothing pushed) when a component's
    // property cannot hold the value; nothing is pushed when nothing
    // changes. The pushes of one edit (the serial beginPropertyEdit gave)
    // that set the same property on the same components in a row merge
    // into one step; a new edit starts a new step.
    static constexpr int kNoEdit = 0;
    int beginPropertyEdit() { return ++m_lastEdit; }
    bool setProperty(const QList<ControlRef>& components, std::string_view property, std::string_view value,
                     int edit = kNoEdit);
    bool setPageProperty(std::string_view property, std::string_view value, int edit = kNoEdit);
    // A style of the style panel (component_style.h, by its id) takes the
    // value as the panel shows it on every listed component, as one undo
    // step merged as setProperty merges; an empty value clears it. Refused
    // (false, nothing pushed) for an unknown style or a value it cannot hold.
    bool setStyle(const QList<ControlRef>& components, std::string_view style, std::string_view value,
                  int edit = kNoEdit);
    // The mode a new edit box takes: that of the edit box last current,
    // single-line on a new page.
    const std::string& newEditBoxMode() const { return m_newEditBoxMode; }

    // A new gesture's serial, for the changeComponent calls of that gesture
    // (from the press to the release).
    int beginGesture() {
        m_inGesture = true;
        return ++m_lastGesture;
    }
    // The gesture is over (the release); gestureEnded follows.
    void endGesture();
    // Whether a gesture runs: what follows every change (the page's code)
    // may wait for its end.
    bool inGesture() const { return m_inGesture; }
    // Whether a command is being pushed: a change signalled now is new (the
    // page's code follows it); one signalled otherwise is an undo or a redo,
    // whose step brings the code back with it.
    bool pushing() const { return m_pushing; }
    // The step the last push made or merged into, while it is still the
    // last step of the history, no Step is open and it is not the saved
    // point; otherwise none. What follows a change joins its step.
    QUndoCommand* lastChange() const;

    // Makes every push while it is held one undo step named `text`. Steps
    // nest: only the outermost names and closes the undo step. A step in
    // which nothing was pushed leaves no undo step.
    class Step {
    public:
        Step(PageDocument& document, const QString& text);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        PageDocument& m_document;
    };

signals:
    // Whether the page may hold unsaved work changed: a save, an open, a
    // restore, or a step away from or back to the saved point.
    void savedStateChanged();
    void componentAdded(ControlRef ref);
    void componentRemoved(ControlRef ref);
    void componentChanged(ControlRef ref);
    void settingsChanged();
    void pageReplaced();
    void selectionChanged();
    void pageOrderChanged();
    void gestureEnded();
    // A change was pushed whole: a push outside any Step, or the outermost
    // Step closed (what follows the change, the page's code, follows now).
    void changeMade();
    void fileNameChanged(const QString& name);
    void modeChanged(Mode mode);
    void phoneViewChanged(bool on);

private:
    friend class AddComponentCommand;
    friend class RemoveComponentCommand;
    friend class ChangeComponentCommand;
    friend class SettingsCommand;
    friend class ReorderCommand;
    friend class ProjectDocument;
    friend class PropertyCommand;
    friend class PhonePlacesCommand;

    // The changes the commands make; each signals what it changed.
    void restoreComponent(const ComponentSnapshot& snapshot);
    void removeComponent(ControlRef ref);
    void setCounter(ComponentKind kind, std::int32_t value) { m_model.setCounter(kind, value); }
    void setSettings(const PageSettings& settings);
    void setPageOrder(const std::vector<ControlRef>& order);
    // A component's phone place, on an undo or redo of a phone layout that
    // followed a change.
    void setPhonePlaceOf(ControlRef ref, const PhonePlace& place);
    // After a change made on the desktop, or a component added or removed
    // anywhere, on a page with a phone layout: the phone layout flows again
    // (updatePhoneLayout), joined to the change's undo step.
    void followPhoneLayout();
    // The edit box that is current tells the mode a new one takes.
    void followEditBoxMode();
    // Pushes the command, into the open Step's undo step when one is held.
    void push(QUndoCommand* command);

    PageModel m_model;
    QUndoStack m_undo;
    QString m_projectPath;
    QString m_fileName;
    bool m_restored = false;
    QString m_lastCompiledPagePath;
    QList<ControlRef> m_selection;
    ControlRef m_current = kNoControl;
    int m_lastGesture = kNoGesture;
    bool m_inGesture = false;
    int m_stepDepth = 0;      // Steps held
    QString m_stepText;       // the outermost Step's name
    bool m_macroOpen = false; // whether the held Steps' undo step is begun
    bool m_pushing = false;
    const QUndoCommand* m_lastPushed = nullptr;  // the step the last push made or merged into
    int m_lastEdit = kNoEdit;
    std::string m_newEditBoxMode;
    bool m_phoneView = false;
    bool m_phonePending = false;  // a change the phone layout is still to follow
};

}  // namespace qingwu::app
