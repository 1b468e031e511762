#pragma once

#include "planbuilder.h"

#include "device/printset.h"
#include "model/cproject.h"
#include "views/cdwlt.h"

#include <QFile>
#include <gtest/gtest.h>
#include <QString>
#include <memory>

namespace varo {

/*!
 * A network's surroundings for the tests: a plan built with PlanBuilder,
 * the view sharing its work list, and a page model with the network active,
 * critical works red and the others blue.
 */
class NetPlan : public ::testing::Test, public PlanBuilder
{
public:
    static constexpr int32_t Red = 0x0000FF;
    static constexpr int32_t Blue = 0xFF0000;

    NetPlan()
    {
        view->mTasks = std::shared_ptr<CTasks>(&all, [](CTasks *) {});
        print.mDWLT = view;
        print.Flag = 双代号;
        print.WGJC = Red;
        print.WYBC = Blue;
        print.WfreeC = 0x00FF00;
    }

    //! A work \a id under \a parentId, shown, with its drawing times in days and its free float.
    CTaskPtr shown(int32_t id, float start, float finish, float freeFloat = 0, int32_t parentId = 0)
    {
        const CTaskPtr w = work(id, parentId);
        w->drawNum = 1;
        w->drwPS = start;
        w->drwPF = finish;
        w->PlanTime = finish - start;
        w->drwFF = freeFloat;
        w->FT = 1;
        return w;
    }

    static QByteArray dataFile(const QString &name)
    {
        QFile file(QStringLiteral(VARO_NETDRAW_DATA "/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CDWLTPtr view = std::make_shared<CDWLT>();
    PrintSet print;
    CProject project;
};

} // namespace varo
