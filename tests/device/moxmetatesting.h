#pragma once

#include "device/moxmeta.h"
#include "device/recordingsurface.h"

#include <gtest/gtest.h>

namespace varo {

//! A drawing layer on a recording surface of a 1024 x 768 screen.
class MoxMetaTest : public ::testing::Test
{
protected:
    MoxMetaTest() { m.GetHDC(&rec); }

    QList<QList<int>> args(const QString &call) const
    {
        QList<QList<int>> out;
        for (const auto &c : rec.calls(call))
            out << c.args;
        return out;
    }

    gfx::RecordingSurface rec;
    MoxMeta m{ScreenGeometry{}};
};

} // namespace varo
