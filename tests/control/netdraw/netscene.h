/*
 * Builds a fixed little network plan in memory and paints it into an image, so drawing tests can
 * check pixels against known coordinates. The constructor pins the clock, sets up the axis, fonts
 * and row height, then fills the node, work and dummy lists that the drawing call reads. Tests may
 * alter those lists or the print settings first, because the plan and the context are put together
 * afresh on each call. The destructor puts the earlier clock back.
 */
#pragma once

#include "netplan.h"

#include "axistesting.h"
#include "pinnedclock.h"
#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "device/moxmeta.h"
#include "netdraw/drawdwlt.h"

#include <QImage>

namespace varo {

/*!
 * A small network drawn 20 pixels a day from D0, rows 30 pixels apart,
 * node radius 9, critical works red, others blue, free float green:
 *
 *   node  day row  (x, y)        work  days     row  nodes
 *   1     1   1    (20, 30)      1     1-4      1    1 -> 2  critical
 *   2     4   1    (80, 30)      2     4-6 +2   3    2 -> 3  free float 2
 *   3     8   1    (160, 30)     3     8        1    3 -> 3  milestone
 *   4     8   6    (160, 180)    4     1-8      6    1 -> 4  long start leg
 *   5     0.5 4    (10, 120)     5     0.5-3    4    5 -> 6  crossed by work 4's leg
 *   6     3   4    (60, 120)
 *   7     4   4    (80, 120)     dummy 2 -> 7 (vertical)
 *
 * Today is 2024-01-10 while a test runs.
 */
class NetScene : public NetPlan
{
protected:
    static double d0() { return axistesting::serial(2024, 1, 1); }

    NetScene()
    {
        // The call hands back the clock it replaces, which is kept so that the destructor can
        // restore it.
        m_keptClock = Clock::install(&m_clock);
        view->RulerSet->Ruler(0)->setStartDate(d0());
        view->RulerSet->Ruler(0)->setUnitX(20);
        view->RulerSet->Ruler(0)->setScales(u"天"_qs);
        view->RulerSet->Ruler(0)->setInterval(1);
        view->RulerSet->MainRuler()->setScales(u"月"_qs);
        view->RulerSet->MainRuler()->setInterval(1);
        // The value is fifteen times the pixel distance of the rows: 450 / 15 = 30.
        view->RowHeight = 450;
        view->HdFree = QString();
        print.setPstyle(u"有数字"_qs);
        FontType font;
        font.FontName = u"DejaVu Sans"_qs;
        font.FontSize = 8;
        print.setWorkFont(font);
        project.StartDate = d0();
        // The x values are day offsets from the project start, not dates: 0.5 at 20 pixels a day
        // lands on pixel 10.
        for (const auto &[n, x, row] : {std::tuple(1, 1.0f, 1), std::tuple(2, 4.0f, 1), std::tuple(3, 8.0f, 1),
                                        std::tuple(4, 8.0f, 6), std::tuple(5, 0.5f, 4), std::tuple(6, 3.0f, 4),
                                        std::tuple(7, 4.0f, 4)}) {
            QString key = QString::number(n);
            view->dNodes->Add(x, float(row), key)->color = Blue;
        }
        for (int32_t n : {1, 2})
            node(n)->color = Red;
        placed(1, 1, 4, 1, 2, 1)->FT = 0;
        placed(2, 4, 6, 2, 3, 3)->drwFF = 2;
        // Start and end node are both 3, so the milestone has no arrow length of its own.
        const CTaskPtr milestone = placed(3, 8, 8, 3, 3, 1);
        milestone->kind = 里程碑;
        placed(4, 1, 8, 1, 4, 6);
        placed(5, 0.5f, 3, 5, 6, 4);
        // The end node comes first here: 7, then 2, for a dummy running from 2 to 7.
        view->dFws->Add(7, 2, 1, 0, u"FS"_qs);
    }
    // This body runs before the members are destroyed, so the pinned clock is uninstalled while it
    // still exists.
    ~NetScene() override { Clock::install(m_keptClock); }

    CNodePtr node(int32_t n) const { return view->dNodes->Item(QString::number(n)); }

    CTaskPtr placed(int32_t id, float start, float finish, int32_t ns, int32_t ne, int32_t row)
    {
        const CTaskPtr w = shown(id, start, finish);
        w->Name = u"W"_qs + QString::number(id);
        // The code is padded to three digits, so id 1 becomes 001.
        w->WBS = QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0'));
        w->Ns = ns;
        w->Ne = ne;
        w->drawY = row;
        return w;
    }

    DwltPlan plan() const { return DwltPlan{project, all, all}; }
    DwltDrawContext context(int w = 320, int h = 240) const { return DwltDrawContext{print, RECT{0, 0, w, h}}; }

    //! The network drawn on a white picture.
    QImage drawImage(int w = 320, int h = 240)
    {
        QImage image(w, h, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so without the fill the background could not be
        // compared.
        image.fill(Qt::white);
        {
            gfx::PainterSurface surface(&image);
            DrawObject canvas(&surface);
            MoxMeta meta;
            meta.GetHDC(&surface);
            meta.ShadowPic = &canvas;
            DwltDrawContext c = context(w, h);
            c.target = &canvas;
            DrawDwlt(meta, *view, plan(), c);
            // The surface is released here because it dies at the end of this block, before the
            // image is returned.
            meta.GetHDC(nullptr);
        }
        return image;
    }

private:
    PinnedClock m_clock{QDate(2024, 1, 10)};
    const Clock *m_keptClock = nullptr;
};

} // namespace varo
