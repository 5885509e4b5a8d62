/*
 * Enables or disables toolbar actions by looking up a shell moment in a fixed table. Each row
 * holds one setting per group of upper-toolbar indexes and one for the compile button. Keep leaves
 * an action exactly as it was.
 */
#include "shell/toolbar_states.h"

#include <QAction>
#include <array>

namespace qingwu::app {
namespace {

enum class Set { Keep, Off, On };
constexpr Set K = Set::Keep;
constexpr Set O = Set::Off;
constexpr Set E = Set::On;

struct StateRow {
    ShellMoment moment;
    Set upper0, upper1to2, upper3, upper4, upper5to9, upper10to12, compile;
};

// The columns cover fixed index ranges of upper from 0 to 12, so upper must hold at least 13
// actions. For example, CssStart keeps action 3 as it is and turns actions 5 to 9 off.
const std::array<StateRow, 8> kStates{{
    {ShellMoment::StartUp, K, O, O, O, O, K, O},
    {ShellMoment::New, K, O, O, O, O, K, O},
    {ShellMoment::HtmlStart, E, E, E, E, E, E, E},
    {ShellMoment::HtmlExampleOpened, E, E, E, E, E, E, K},
    {ShellMoment::CssStart, E, E, K, E, O, E, E},
    {ShellMoment::OtherLanguageStart, E, E, O, O, O, E, E},
    {ShellMoment::PageZeroChosen, K, K, E, E, E, K, K},
    {ShellMoment::OtherPageChosen, K, K, O, E, O, K, K},
}};

void apply(Set set, QAction* action) {
    if (set != Set::Keep) action->setEnabled(set == Set::On);
}

void apply(Set set, const QList<QAction*>& actions, int first, int last) {
    for (int i = first; i <= last; ++i) apply(set, actions.at(i));
}

}  // namespace

// Only the first row that matches is applied, and a moment with no row changes nothing.
void applyToolbarState(ShellMoment moment, const QList<QAction*>& upper, QAction* compile) {
    for (const StateRow& row : kStates) {
        if (row.moment != moment) continue;
        apply(row.upper0, upper, 0, 0);
        apply(row.upper1to2, upper, 1, 2);
        apply(row.upper3, upper, 3, 3);
        apply(row.upper4, upper, 4, 4);
        apply(row.upper5to9, upper, 5, 9);
        apply(row.upper10to12, upper, 10, 12);
        apply(row.compile, compile);
        return;
    }
}

}  // namespace qingwu::app
