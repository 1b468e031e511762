#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace varo {

class MspProject;

/*!
 * One successor of a Microsoft Project task: the task it leads to (by its
 * identification number, the number successor texts use), the relation type
 * in the file format's numbering and the lag in the unit of its format.
 *
 * The lag stays in its own unit so that a project's minutes per day decide
 * its length only where one is needed (writing and reading files).
 */
struct VARO_CHART_EXPORT MspLink
{
    //! Relation types as the project file numbers them.
    enum Type : int32_t { FF = 0, FS = 1, SF = 2, SS = 3 };

    //! Lag and duration units (the file's format codes); an elapsed unit is the next code.
    enum Format : int32_t {
        Minutes = 3, ElapsedMinutes = 4, Hours = 5, ElapsedHours = 6, Days = 7, ElapsedDays = 8,
        Weeks = 9, ElapsedWeeks = 10, Months = 11, ElapsedMonths = 12, Percent = 19, ElapsedPercent = 20
    };

    int32_t id = 0;
    Type type = FS;
    double lag = 0;
    int32_t lagFormat = Days;

    /*!
     * Reads one entry of a successor text: leading blanks, the task number,
     * then optionally the two type letters and a lag with its unit
     * ("5", "5SS", "5FS+2 days", "5SS-1d", "5FS+3 wks", "5FS+50%"). A lag
     * without a unit is in \a defaultFormat. None for anything else.
     */
    static std::optional<MspLink> parse(QStringView entry, int32_t defaultFormat);

    //! The entry as a successor text shows it: the number alone for a finish-start without lag, else "5SS", "5FS+2 days".
    QString text() const;

    /*!
     * The lag as a file's LinkLag holds it: tenths of a minute of work time
     * (of elapsed time for an elapsed unit), a day, a week and a month being
     * what \a project says they are; for the percent units the percent itself.
     */
    double linkLag(const MspProject &project) const;
    //! Sets the lag from a file's \a LinkLag in unit \a format (as linkLag() writes it); false, changing nothing, for a unit there is none of or a project whose days have no minutes.
    bool setLinkLag(double LinkLag, int32_t format, const MspProject &project);

    //! Whether \a format is a unit a lag or a duration can have.
    static bool isFormat(int32_t format);

    friend bool operator==(const MspLink &, const MspLink &) = default;
};

} // namespace varo
