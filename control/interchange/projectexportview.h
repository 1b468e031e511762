#pragma once

#include <QString>

namespace varo {

/*!
 * What the Microsoft Project export shows while it runs, and its stop
 * check: the export dialog, or nothing in a test or a benchmark.
 */
class ProjectExportView
{
public:
    virtual ~ProjectExportView() = default;

    /*!
     * Lets pending window events run (so that a click on the stop button
     * can come through) and answers whether the export must end now; a view
     * that stops puts its idle display back itself.
     */
    virtual bool ExitTranslate() { return false; }
    //! The caption of the project phase, shown as the phase in progress when \a active.
    virtual void showProjectPhase(const QString &caption, bool active) { (void)caption, (void)active; }
    //! The caption of the work phases, shown as the phase in progress when \a active.
    virtual void showTaskPhase(const QString &caption, bool active) { (void)caption, (void)active; }
    virtual void showProgress(int value, int maximum) { (void)value, (void)maximum; }
    //! The file is saved, \a whole or without what could not be exported; called before the messages of the end.
    virtual void showSaved(bool whole) { (void)whole; }
};

} // namespace varo
