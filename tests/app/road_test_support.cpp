#include "road_test_support.h"

namespace qingwu::test {

using app::Answer;
using app::MessageFlags;

ScriptedDialogs::ScriptedDialogs() {
    app::DialogAnswerers answerers;
    answerers.message = [this](const QString& text, MessageFlags flags, const QString&) {
        messages << text;
        if (flags == MessageFlags::Ok || flags == MessageFlags::OkWarning) return Answer::Ok;
        if (m_answers.empty()) {
            ++unexpected;
            return Answer::Cancel;
        }
        const Answer given = m_answers.front();
        m_answers.pop_front();
        return given;
    };
    answerers.file = [this](app::FileDialogKind kind, const QString& title, const QString&) {
        dialogTitles << title;
        dialogKinds << kind;
        if (m_paths.empty()) {
            ++unexpected;
            return QString();
        }
        const QString path = m_paths.front();
        m_paths.pop_front();
        return path;
    };
    app::setDialogAnswerers(std::move(answerers));
}

ScriptedDialogs::~ScriptedDialogs() { app::setDialogAnswerers({}); }

}  // namespace qingwu::test
