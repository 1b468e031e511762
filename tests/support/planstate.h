#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace varo {

class CProject;
class CTasks;

/*!
 * Every member of the works and of the project that the calculation and the
 * drawing times write, taken from a plan at one moment, so that two plans
 * (or one plan before and after) compare exactly, floats included.
 */
struct PlanState
{
    struct Work
    {
        int32_t Id;
        int32_t kind;
        QList<float> times; // the members named by timeNames(), in that order
        QString join;
        QString join1;

        bool operator==(const Work &) const = default;
    };

    QList<Work> works;
    bool keyChange = false;
    float pjtime = 0;
    float restTime = 0;
    double endDate = 0;

    static PlanState of(const CTasks &tasks, const CProject &project);
    static const QStringList &timeNames();

    bool operator==(const PlanState &) const = default;
};

//! The first member in which \a a and \a b differ, as "work 20 TES: 3 / 4"; empty when they are equal.
QString firstDifference(const PlanState &a, const PlanState &b);

} // namespace varo
