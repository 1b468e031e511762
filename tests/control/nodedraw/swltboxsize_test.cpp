/*
 * Checks that the box size in pixels follows the installed screen metrics, each side rounded to
 * the nearest pixel.
 */
#include "base/screenmetrics.h"
#include "nodedraw/swltboxsize.h"

#include <gtest/gtest.h>

namespace varo {
namespace {

class Twips : public ScreenMetrics
{
public:
    Twips(float x, float y) : m_x(x), m_y(y) {}
    float twipsPerPixelX() const override { return m_x; }
    float twipsPerPixelY() const override { return m_y; }

private:
    float m_x, m_y;
};

TEST(SwltBoxSizeTest, ThreeByOneAndAHalfCentimetresInScreenPixels)
{
    struct Case
    {
        float x, y;
        QSize size;
    };
    // 1701 / 15 = 113.4, 850.5 / 15 = 56.7; 1701 / 12 = 141.75, 850.5 / 10 = 85.05.
    for (const Case &k : {Case{15, 15, QSize(113, 57)}, Case{12, 10, QSize(142, 85)}}) {
        Twips twips(k.x, k.y);
        // install() hands back the metrics used before; they go back in at the end of the pass,
        // because twips is destroyed there and must not stay installed.
        const ScreenMetrics *kept = ScreenMetrics::install(&twips);
        EXPECT_EQ(SwltBoxSize(), k.size);
        ScreenMetrics::install(kept);
    }
}

} // namespace
} // namespace varo
