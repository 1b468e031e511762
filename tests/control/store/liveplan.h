#pragma once

#include "db/database.h"
#include "state/controlstate.h"
#include "store/planschema.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace varo {

//! A new, empty plan file, live in a control: the plan being saved, or read by another control.
struct LivePlan
{
    LivePlan()
    {
        CreateProjectDatabase(path());
        openIn(state);
    }

    QString path() const { return dir.filePath(QStringLiteral("plan.npl")); }
    Database &db() { return state.liveDatabase(); }
    //! Makes the plan file live in \a other too.
    void openIn(ControlState &other) const
    {
        other.setLiveDatabase(std::make_unique<Database>(Database::open(path())));
    }
    //! The first column of the first row \a sql returns; invalid when none.
    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        Recordset rows = db().openRecordset(sql, params);
        return rows.next() ? rows.value(0) : QVariant();
    }

    QTemporaryDir dir; // before the control, which keeps the file open
    ControlState state;
};

} // namespace varo
