#pragma once

#include "axistesting.h"
#include "hdtedit/editdialogs.h"
#include "hdtedit/editflags.h"
#include "hdtedit/hdtcanvashost.h"
#include "qstringprinter.h"
#include "scriptedprompt.h"
#include "state/controlstate.h"
#include "views/chdt.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace varo {

//! Refreshes \a host after each report of \a document, as the control refreshes its grid and chart.
template <class Host>
void followReports(PlanDocument &document, Host &host)
{
    QObject::connect(&document, &PlanDocument::reported, [&host] { host.RefreshGridAndChart(); });
}

//! Counts what the gesture controller asks of the canvas; edge scrolls move as far as set.
class RecordingCanvasHost : public HdtCanvasHost
{
public:
    int32_t width = 600;
    int32_t height = 400;
    int32_t chartStep = 0;
    int32_t gridStep = 0;
    int32_t ruler = 0;
    int redraws = 0;
    int refreshes = 0;
    int queuedRefreshes = 0;
    QList<int32_t> gridRowsOf;

    int32_t canvasWidth() const override { return width; }
    int32_t canvasHeight() const override { return height; }
    int32_t rulerStripHeight() const override { return ruler; }
    int32_t scrollBarHeight() const override { return 16; }
    float gridRowPixels() const override { return 30; }
    void hdtRedraw() override { ++redraws; }
    void RefreshGridAndChart() { ++refreshes; }
    void queueRefresh() override { ++queuedRefreshes; }
    void selectGridRowOf(const CTaskPtr &work) override { gridRowsOf << (work ? work->Id : 0); }
    int32_t scrollChart(int32_t steps) override { return steps * chartStep; }
    int32_t scrollGridRows(int32_t rows) override { return rows * gridStep; }
};

//! Dialogs that answer as scripted and remember what they were opened on.
class RecordingDialogs : public EditDialogs
{
public:
    bool confirm = true;
    std::optional<NoteText> noteAnswer;
    QStringList opened;
    NoteText noteShown;

    bool editWork(const CTaskPtr &work) override
    {
        opened << u"work %1"_qs.arg(work->Id);
        if (confirm)
            work->Name = u"Edited"_qs;
        return confirm;
    }
    bool editRelation(const CTaskPtr &predecessor, const CTaskPtr &successor) override
    {
        opened << u"relation %1 -> %2"_qs.arg(predecessor->Id).arg(successor->Id);
        return confirm;
    }
    std::optional<NoteText> editNoteText(const NoteText &note) override
    {
        opened << u"note"_qs;
        noteShown = note;
        return noteAnswer;
    }
    void editCalendar() override { opened << u"calendar"_qs; }
};

/*!
 * A control with its working database and a small calculated plan on a bar
 * chart of 20 pixels a day from Monday 2024-01-01 (D0), rows 30 pixels
 * high, bars 12 pixels high, early times shown:
 *
 *   row 1  work 10  ordinary, 5 days
 *   row 2  work 20  ordinary, 3 days, after 10
 *   row 3  work 30  milestone, after 20
 *   row 4  work 40  fixed window from D0 + 2 to D0 + 5 (4 days)
 *   row 5  work 50  read-only, 2 days
 *   row 6  work 60  ordinary, 2 days, start no earlier than D0 + 1
 */
class EditPlan : public ::testing::Test
{
protected:
    static double d0() { return axistesting::serial(2024, 1, 1); }

    EditPlan();

    CTask &add(int32_t id, float planTime, int32_t row);
    CTaskPtr at(int32_t id) const { return state.Tasks->Item(QString::number(id)); }
    //! Writes every work into the works table and calculates with saving.
    void calculate();
    //! The bar of \a id: its window rectangle.
    RECT bar(int32_t id) const { return view().GetTaskRect(*at(id)); }
    float midY(int32_t id) const { const RECT r = bar(id); return float(r.Top + r.Bottom) / 2; }
    //! Window x of day D0 + \a day.
    float dayX(double day) const { return view().GetDateX(d0() + day); }
    CHDT &view() const { return *state.printSet->mHDT; }
    //! The stored values of a work's row, for "the table follows" checks.
    QString storedRow(int32_t id);
    //! Every work's members the gestures change, and its stored row.
    QStringList picture();

    //! Every message and question of a test goes here; a test reads what it expects.
    ScriptedPrompt prompt;
    ControlState state;
    RecordingCanvasHost host;
    RecordingDialogs dialogs;
    EditFlags flags;
};

} // namespace varo
