#pragma once
// What the user changed since the last save or open, per language: the
// page (its design and code, one history) and each other source. Before
// work would be lost the user is asked whether to save it first.

#include <QString>
#include <array>
#include <functional>
#include <span>

#include "platform/syntax.h"

namespace qingwu::app {

class PageShell;

class UnsavedWork {
public:
    explicit UnsavedWork(PageShell& window);

    // What is on screen now counts as saved (after a save, an open, a new
    // start, or when the user chose to discard it).
    void markSaved(Language language);
    // What is on screen now counts as changed (a page restored from a
    // recovery copy is saved nowhere yet).
    void markUnsaved(Language language);
    // Only the page's design (a start emptied it).
    void markDesignSaved();
    bool hasChanged(Language language) const;
    // The page: its components, settings and code.
    bool designChanged() const;

    // For each language whose work changed: Yes runs save (and goes back
    // when it did not save), No discards, Cancel goes back. Whether the
    // caller may go on.
    using SaveCommand = std::function<bool(Language)>;
    bool settle(std::span<const Language> languages, const SaveCommand& save);
    // The same question for the page's design alone.
    bool settleDesign(const SaveCommand& save);

private:
    bool ask(Language language, const SaveCommand& save, bool designOnly);

    PageShell& m_window;
};

}  // namespace qingwu::app
