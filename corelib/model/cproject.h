#pragma once

#include "model/ccalendar.h"
#include "model/ccheckplan.h"
#include "model/ctasks.h"
#include "model/rate.h"
#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

struct DrawingTimes;

/*!
 * The root record of the open plan: codes, names, dates, durations, change
 * flags, cost figures, the highest work id handed out, and references to the
 * work list and the calendar. The control holds one for the process.
 *
 * Besides data it hands out blocks of work ids (newMaxID) and turns the
 * network times of every work, counted in working days from StartDate, into
 * drawing times counted in calendar days from StartDate's own day
 * (CalDrwTime). Dates are day serials; durations are working days unless a
 * member says otherwise.
 */
class VARO_CORE_EXPORT CProject
{
public:
    CProject();
    ~CProject();
    CProject(const CProject &) = delete;
    CProject &operator=(const CProject &) = delete;

    QString pjCode;
    QString Name;
    //! The plan file last opened.
    QString pathName;
    QString dataPath;
    QString dePath;
    //! Project duration: the largest early finish of the top-level works.
    float pjtime = 0;
    //! The project duration after a calculation; the largest drawn early
    //! finish, in calendar days, after CalDrwTime.
    float restTime = 0;
    QString PlanCode;
    QString PlanName;
    double createDate = 0;
    double createDept = 0; // a date, as stored plans have it
    double UpdateDate = 0;
    QString BidID;
    QString PlanRemark;
    //! The origin of all working-day and drawing times.
    double StartDate = 0;
    //! The day on which the last work ends (endDateFor(restTime)), set after each successful calculation.
    double endDate = 0;
    float htTime = 0;
    double factS = 0;
    double factE = 0;
    float factTime = 0;
    float shortTime = 0;
    //! The plan changed and needs a new calculation.
    bool keyChange = false;
    //! The double-code network's layout must be regenerated.
    bool DwltChange = false;
    //! Read by the host as the control's modified state; never set here.
    bool RsChange = false;
    std::shared_ptr<rate> FareRate;
    QString Version;
    QString PUnitID;
    uint8_t adjustFlag = 0;
    float adjustTime = 0;
    float Punish = 0;
    float Bounty = 0;
    float IndirectRate = 0;
    bool blnRedraw = false;
    bool calShort = false;
    //! The works CalDrwTime walks; the control sets it to the plan's work list.
    CTasksPtr Tasks;
    //! The highest work id handed out so far.
    int32_t taskMaxID = 0;
    //! The calendar CalDrwTime counts with; the control sets it to the plan's.
    CCalendarPtr Calendar;
    std::shared_ptr<CCheckPlan> PlanCheck;
    std::shared_ptr<CCheckPlan> DoCheck;

    //! taskMaxID as it was before the last newMaxID.
    int32_t oldMaxID() const { return m_oldMaxID; }

    //! Reserves the next block of ten ids: taskMaxID becomes the next multiple
    //! of ten strictly above it. Raises overflow (6) beyond the 32-bit range.
    int32_t newMaxID();

    /*!
     * Drawing times of every work of Tasks from its network times, and
     * restTime as the largest early finish drawn. Needs Tasks and Calendar
     * set (raises 91 otherwise). All or nothing: an error of the calendar
     * leaves every work and restTime as they were.
     */
    void CalDrwTime();
    //! The drawing times CalDrwTime gives \a task; needs Calendar set (raises 91 otherwise).
    DrawingTimes drawingTimesOf(const CTask &task) const;
    /*!
     * The day on which the last work ends when the latest drawn finish is
     * \a drawnLength calendar days from StartDate's day: finishes are
     * exclusive, so an end on a day boundary closes the day before, and an
     * end within a day closes that day. StartDate's day for a plan that ends
     * on its first day or has no length.
     */
    double endDateFor(float drawnLength) const;

private:
    int32_t m_oldMaxID = 0;
};

using CProjectPtr = std::shared_ptr<CProject>;

} // namespace varo
