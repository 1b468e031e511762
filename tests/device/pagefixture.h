#pragma once

#include "a4pagemodel.h"
#include "device/printset.h"

#include <gtest/gtest.h>
#include <memory>

namespace varo {

/*!
 * A page model with its four view models on A4 portrait (21 x 29.7 cm),
 * margins and title band of 1.5 cm, a 1 cm time ruler, rows of 300 twips
 * (20 pixels at the default 15 twips per pixel), previewing at scale 1.
 */
class PageFixture : public ::testing::Test, protected A4PageModel
{
protected:
    PageFixture()
    {
        hdt->TimeRulerHeight = 1;
        hdt->RowHeight = 300;
        dwlt->TimeRulerHeight = 1;
        dwlt->RowHeight = 300;
    }

    //! Gives the double-code network \a rows rows of \a twips each.
    void networkRows(int32_t rows, int32_t twips)
    {
        dwlt->RowHeight = twips;
        dwlt->mTasks = std::make_shared<CTasks>();
        auto task = std::make_shared<CTask>();
        task->Id = 1;
        task->drawY = rows - 1;
        dwlt->mTasks->Add(task);
    }

    std::pair<int32_t, int32_t> grid(int32_t maxx, int32_t maxy = 0)
    {
        set.SetNumXY(maxx, maxy);
        return {set.PnumX, set.PnumY};
    }

    PicType page(int16_t c, int16_t r)
    {
        set.GetCurRect(c, r);
        return set.CurPagePicture();
    }

};

} // namespace varo
