#pragma once

#include "interchange/xmlplancontent.h"
#include "state/controlstate.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace varo {

class XmlElementStream;

/*!
 * A control's plan state with its working database, for replacing plans
 * from XML documents and comparing what they held.
 */
struct PlanControl
{
    PlanControl();

    //! The XML plan document of the plan, as text.
    QString document() const;
    //! ReplacePlanFromXml on the document text \a text.
    void replace(const QString &text);
    void replace(XmlElementStream &in);

    QTemporaryDir dir;
    ControlState state;
};

/*!
 * Everything of a plan that its XML document carries, each member as text
 * (floats to the last bit), and the rows of its works table: two plans
 * compare equal when the document carried them whole.
 */
struct PlanPicture
{
    static PlanPicture of(ControlState &state);

    //! Per work: every member the document writes, its drawing span, its parent and children.
    QStringList works;
    QStringList calendar;
    QStringList notes;
    QStringList network;
    QStringList project;
    QStringList worksTable;

    bool operator==(const PlanPicture &) const = default;
};

//! The first line in which \a a and \a b differ, for a failure message; empty when equal.
QString firstDifference(const PlanPicture &a, const PlanPicture &b);

} // namespace varo
