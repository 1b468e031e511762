#pragma once

#include "views/cdwlt.h"

#include <QString>
#include <memory>

namespace varo {

/*!
 * A small double-code network for the hit and selection tests: ten pixels
 * a day and twenty a row at zoom 1 (300-twip rows, 15 twips a pixel), the
 * axis starting at day serial 45,292, works drawn visible.
 */
struct DwltFixture
{
    static constexpr double Start = 45292;

    explicit DwltFixture(float zoom = 1, int32_t radius = 2)
    {
        view.RulerSet->Ruler(0)->setStartDate(Start);
        view.RulerSet->Ruler(0)->setUnitX(10);
        view.RowHeight = 300;
        view.McR = radius;
        view.WorkOper = 移动;
        view.setPFDSX(zoom);
    }

    CTaskPtr work(int32_t id, float start, float finish, int32_t row, int32_t ns = 0, int32_t ne = 0)
    {
        auto w = std::make_shared<CTask>();
        w->Id = id;
        w->drwPS = start;
        w->drwPF = finish;
        w->drawY = row;
        w->Ns = ns;
        w->Ne = ne;
        w->Visible = 1;
        view.mTasks->Add(w);
        return w;
    }

    CNodePtr node(int32_t n, float day, int32_t row)
    {
        QString key = QString::number(n);
        CNodePtr p = view.dNodes->Add(day, float(row), key);
        p->Visible = 1;
        return p;
    }

    CFworkPtr dummy(int32_t from, int32_t to, int32_t row)
    {
        CFworkPtr f = view.dFws->Add(to, from, row, 0, QString());
        f->Visible = 1;
        return f;
    }

    //! A picture note \a day days after the axis start, its top on row \a row, \a w x \a h pixels at zoom 1.
    CPicPtr picture(int32_t id, double day, float row, float w, float h)
    {
        auto p = std::make_shared<CPic>();
        p->Id = id;
        p->Pleft = float(Start + day);
        p->Ptop = row;
        p->Pwidth = w;
        p->Pheight = h;
        view.DPICS->AddEx(p);
        return p;
    }

    RECT rect(const QString &name, 图元类型 type, RECT *leader = nullptr)
    {
        RECT r;
        view.GetObjectRect(r, name, type, leader);
        return r;
    }

    CDWLT view;
};

} // namespace varo
