/*
 * Holds the project's sources, one per language. The page language (Html) is backed by the owned
 * PageDocument, whose undo stack and file name stand in for its own; every other language has its
 * own text and its own undo stack. Edits are pushed as TextEditCommands through push, and they
 * change the text through applyEdit or applyEdits, which emit textChanged. attachToLastChange
 * folds code rewrites into the page's last undo step, so they are undone with it.
 */
#include "document/project_document.h"

#include "document/code_follow.h"
#include "document/page_code.h"
#include "document/page_document.h"
#include "platform/languages.h"
#include "text/text.h"

namespace qingwu::app {

// Every language starts with its tab caption as file name. Only the non-Html sources get their own
// history, and the page's signals are relayed under Language::Html. PageCode is made last, once
// the page and the sources exist.
ProjectDocument::ProjectDocument(QObject* parent) : QObject(parent), m_page(new PageDocument(this)) {
    for (Language language : allLanguages()) {
        Source& s = source(language);
        s.fileName = fromCore(shellLanguage(language).tabCaption);
        if (language == Language::Html) continue;
        s.history = std::make_unique<QUndoStack>();
        connect(s.history.get(), &QUndoStack::cleanChanged, this, [this, language] { emit savedStateChanged(language); });
    }
    connect(m_page, &PageDocument::savedStateChanged, this, [this] { emit savedStateChanged(Language::Html); });
    connect(m_page, &PageDocument::fileNameChanged, this,
            [this](const QString& name) { emit fileNameChanged(Language::Html, name); });
    m_pageCode = std::make_unique<PageCode>(*this);
}

ProjectDocument::~ProjectDocument() {
    // The page's history holds commands that point at this document; they
    // go before the sources they edit.
    m_pageCode.reset();
    // The members are destroyed after this body, so the sources still exist while the page's
    // commands go.
    m_page->clearHistory();
}

ProjectDocument::Source& ProjectDocument::source(Language language) {
    // indexOf picks the array slot; no range check is made here.
    return m_sources[static_cast<std::size_t>(indexOf(language))];
}

const ProjectDocument::Source& ProjectDocument::source(Language language) const {
    return m_sources[static_cast<std::size_t>(indexOf(language))];
}

QString ProjectDocument::fileName(Language language) const {
    return language == Language::Html ? m_page->fileName() : source(language).fileName;
}

void ProjectDocument::setFileName(Language language, const QString& name) {
    // The page emits fileNameChanged itself, and the constructor relays it, so nothing is emitted
    // here.
    if (language == Language::Html) return m_page->setFileName(name);
    Source& s = source(language);
    if (s.fileName == name) return;
    s.fileName = name;
    emit fileNameChanged(language, name);
}

QUndoStack& ProjectDocument::history(Language language) {
    return language == Language::Html ? m_page->undoStack() : *source(language).history;
}

bool ProjectDocument::isModified(Language language) const {
    if (language == Language::Html) return m_page->isModified();
    const Source& s = source(language);
    return s.restored || !s.history->isClean();
}

void ProjectDocument::markSaved(Language language) {
    if (language == Language::Html) return m_page->markSaved();
    Source& s = source(language);
    s.history->setClean();
    s.restored = false;
    emit savedStateChanged(language);
}

void ProjectDocument::markRestored(Language language) {
    if (language == Language::Html) return m_page->markRestored();
    source(language).restored = true;
    emit savedStateChanged(language);
}

void ProjectDocument::resetText(Language language, std::string_view text) {
    Source& s = source(language);
    s.text = toCrLf(std::string(text));
    // Recorded edits hold offsets into the old text, so the history goes with it; for Html this
    // drops the page's whole history, component steps included.
    if (language == Language::Html) m_page->clearHistory();
    else s.history->clear();
    emit textReset(language);
}

void ProjectDocument::replaceText(Language language, std::string_view text, const QString& name) {
    const std::string wanted = toCrLf(std::string(text));
    const std::optional<TextEdit> edit = minimalEdit(source(language).text, wanted);
    // With no edit from minimalEdit, nothing is pushed and no undo step is made.
    if (!edit) return;
    push(language, new TextEditCommand(*this, language, {*edit}, name, TextEditCommand::Merge::Never, m_viewAction));
}

void ProjectDocument::editFromView(Language language, std::size_t begin, std::size_t removedLength,
                                   std::string_view inserted) {
    const std::string& text = source(language).text;
    if (begin > text.size()) return;
    // Clipped to the text: with size 10 and begin 8, a removedLength of 5 becomes 2. The removed
    // text is copied so that undo can put it back.
    removedLength = std::min(removedLength, text.size() - begin);
    TextEdit edit{begin, text.substr(begin, removedLength), std::string(inserted)};
    push(language, new TextEditCommand(*this, language, {std::move(edit)}, QStringLiteral("编辑代码"),
                                       TextEditCommand::Merge::View, m_viewAction));
}

void ProjectDocument::attachToLastChange(Language language, std::vector<TextEdit> edits, const QString& name) {
    if (edits.empty()) return;
    // Only the page has a last change to join; every other language gets a step of its own.
    QUndoCommand* last = language == Language::Html ? m_page->lastChange() : nullptr;
    if (!last) {
        push(language, new TextEditCommand(*this, language, std::move(edits), name, TextEditCommand::Merge::Never,
                                           m_viewAction));
        return;
    }
    // Made now, as the change was; undone and redone with it from then on
    // (a command's children are redone after it and undone before it).
    applyEdits(language, edits, false);
    const int children = last->childCount();
    auto* followed = children > 0 ? dynamic_cast<const TextEditCommand*>(last->child(children - 1)) : nullptr;
    if (followed && followed->language() == language) {
        // A run of nudges merged into one step: its rewrites are one too.
        const_cast<TextEditCommand*>(followed)->append(edits);
        return;
    }
    new TextEditCommand(*this, language, std::move(edits), name, TextEditCommand::Merge::Never, m_viewAction, last);
}

// Html commands go through the page's push, so they join an open Step and raise changeMade there.
void ProjectDocument::push(Language language, QUndoCommand* command) {
    if (language == Language::Html) m_page->push(command);
    else source(language).history->push(command);
}

void ProjectDocument::applyEdit(Language language, std::size_t begin, std::size_t removedLength,
                                const std::string& inserted) {
    std::string& text = source(language).text;
    // Clamped as in editFromView, so an out-of-range edit touches only the end of the text.
    begin = std::min(begin, text.size());
    removedLength = std::min(removedLength, text.size() - begin);
    text.replace(begin, removedLength, inserted);
    emit textChanged(language, begin, removedLength, inserted);
}

void ProjectDocument::applyEdits(Language language, const std::vector<TextEdit>& edits, bool backwards) {
    // Up to this many edits are told one by one.
    constexpr std::size_t kToldOneByOne = 16;
    if (edits.size() <= kToldOneByOne) {
        // Undoing walks the edits in reverse and swaps each edit's inserted text back for its
        // removed text.
        if (backwards) {
            for (auto it = edits.rbegin(); it != edits.rend(); ++it)
                applyEdit(language, it->begin, it->inserted.size(), it->removed);
        } else {
            for (const TextEdit& edit : edits) applyEdit(language, edit.begin, edit.removed.size(), edit.inserted);
        }
        return;
    }
    // What no edit touched: the text's start before the lowest edit and its
    // end after the highest, measured from the end so that edits made
    // before it do not move it. Between them is the one change told.
    std::string& text = source(language).text;
    // Example: for "abcdefgh" with edits (1, "b"→"X") and (5, "f"→"YY"), prefix becomes 1 and
    // suffix becomes 2, giving "aXcdeYYgh". One change is then told: 5 chars at 1 replaced by
    // "XcdeYY".
    const std::size_t oldSize = text.size();
    std::size_t prefix = oldSize;
    std::size_t suffix = oldSize;
    const auto make = [&](std::size_t begin, std::size_t removed, const std::string& inserted) {
        begin = std::min(begin, text.size());
        removed = std::min(removed, text.size() - begin);
        prefix = std::min(prefix, begin);
        // The suffix is measured on the text as it stands, so edits already made before this point
        // do not move it.
        suffix = std::min(suffix, text.size() - begin - removed);
        text.replace(begin, removed, inserted);
    };
    if (backwards) {
        for (auto it = edits.rbegin(); it != edits.rend(); ++it) make(it->begin, it->inserted.size(), it->removed);
    } else {
        for (const TextEdit& edit : edits) make(edit.begin, edit.removed.size(), edit.inserted);
    }
    emit textChanged(language, prefix, oldSize - prefix - suffix, text.substr(prefix, text.size() - prefix - suffix));
}

}  // namespace qingwu::app
