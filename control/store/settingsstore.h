#pragma once

#include "varo_chart_export.h"

#include "store/planwithview.h"
#include "store/settingkeys.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace varo {

/*!
 * The chart, print and display settings of a plan, kept as named values in
 * the live database's "环境参数" (numbers) and "环境参数文本" (texts), by the
 * key list of settingkeys.h.
 *
 * Reading never fails: a missing key, a Null or a value that is no number
 * gives the default. Writing raises when the value was not stored, so that a
 * plan-file save can say it failed.
 */
VARO_CHART_EXPORT double ReadSettingValue(PlanDocument &state, const QString &key, double defaultValue);
VARO_CHART_EXPORT QString ReadSettingText(PlanDocument &state, const QString &key, const QString &defaultValue);
//! Stores the value in the first row of the key, adding one when there is none.
VARO_CHART_EXPORT void WriteSettingValue(PlanDocument &state, const QString &key, double value);
VARO_CHART_EXPORT void WriteSettingText(PlanDocument &state, const QString &key, const QString &value);

/*!
 * Sets every member of the key list (of \a view) from the live database of
 * \a state, each key by itself: a value that does not fit its member leaves the member as it was.
 * The double-code network and the resource chart take the bar chart's time
 * axis first. A plan (\a bnStyleOnly false) then starts that axis at the
 * project start, resets the preview's device factor to 1 and moves a front
 * line earlier than the project start onto it; a style sets the zooms it
 * keeps none for to 1.
 */
VARO_CHART_EXPORT void LoadSettings(PlanDocument &state, ViewSettings &view, bool bnStyleOnly);
template<PlanWithView State>
void LoadSettings(State &state, bool bnStyleOnly)
{
    LoadSettings(state, state, bnStyleOnly);
}

//! The settings as stored, in the order of settingKeys(); none for the keys of the mode not loaded.
using StoredSettings = std::vector<std::optional<SettingValue>>;
/*!
 * LoadSettings in two steps, so a plan read aside reads its settings once
 * and the control's view takes them over: every key the mode may load, as
 * stored in the live database of \a state (never raises); then the load
 * into \a view from \a stored, the plan start taken from \a state. The
 * load gives the values their members did not take (which kept theirs),
 * each as its key, the value and why, so that a read can tell them.
 */
VARO_CHART_EXPORT StoredSettings ReadSettings(PlanDocument &state, bool bnStyleOnly);
VARO_CHART_EXPORT QStringList ApplySettings(const PlanDocument &state, ViewSettings &view, bool bnStyleOnly,
                                            const StoredSettings &stored);
/*!
 * Writes every member of the key list (of \a view) into the live database
 * of \a state in one transaction. A key that cannot be written does not stop the others; the
 * first failure is raised once all were tried.
 */
VARO_CHART_EXPORT void SaveSettings(PlanDocument &state, ViewSettings &view, bool bnStyleOnly);
template<PlanWithView State>
void SaveSettings(State &state, bool bnStyleOnly)
{
    SaveSettings(state, state, bnStyleOnly);
}

} // namespace varo
