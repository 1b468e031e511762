#pragma once

#include <QString>

namespace varo {

/*!
 * A plan check record (who checked the plan, when, and whether it passed),
 * held twice by the project record. Data only, kept for the host.
 */
class CCheckPlan
{
public:
    QString ckPerson;
    double ckDate = 0;
    QString ckRemark;
    bool bnPass = false;
};

} // namespace varo
