#pragma once
// The undo command of a property set on components or on the page
// (PageDocument::setProperty, setPageProperty): the states before and after
// of each component it changed, or of the page's settings.

#include <QUndoCommand>
#include <string>
#include <vector>

#include "model/page_model.h"

namespace qingwu::app {

class PageDocument;

class PropertyCommand : public QUndoCommand {
public:
    struct Change {
        ComponentSnapshot before;
        ComponentSnapshot after;
    };
    // Components changed.
    PropertyCommand(PageDocument& document, std::string property, std::vector<Change> changes, int edit,
                    const QString& text);
    // The page changed.
    PropertyCommand(PageDocument& document, std::string property, PageSettings before, PageSettings after, int edit,
                    const QString& text);

    void undo() override;
    void redo() override;
    int id() const override;
    // Merges the next push of the same edit that sets the same property on
    // the same components (or on the page); a run that ends where it began
    // is no step.
    bool mergeWith(const QUndoCommand* other) override;

    const std::string& property() const { return m_property; }

private:
    bool sameTargets(const PropertyCommand& other) const;
    bool unchanged() const;

    PageDocument& m_document;
    std::string m_property;
    std::vector<Change> m_changes;
    bool m_page = false;
    PageSettings m_settingsBefore;
    PageSettings m_settingsAfter;
    int m_edit;
};

}  // namespace qingwu::app
