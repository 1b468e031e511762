/*
 * Checks the path of a relation line between two bars and the arrow head at its end. Each route is
 * drawn onto a recording surface, and the recorded line and polygon calls are compared with the
 * expected segments and arrow way. The same drawing fills a LinkLineRegistry, whose count, first
 * segment and work numbers must agree with it. Every round builds its own surface and registry, so
 * the calls and counts belong to one route.
 */
#include "device/moxmeta.h"
#include "device/recordingsurface.h"
#include "hdtdraw/hdtlinks.h"
#include "views/linklineregistry.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

enum class Way { None, Right, Left, Up, Down };

//! The way of the one arrow head drawn, read from its tip and the notch on its axis.
Way arrowOf(const gfx::RecordingSurface &rec)
{
    const auto heads = rec.calls(QStringLiteral("polygon"));
    if (heads.isEmpty())
        return Way::None;
    // The polygon's first point is the tip and its third the notch. Y grows downwards, so a head
    // with its tip at (50, 40) and its notch at a smaller y points Down.
    const QList<int> &a = heads.front().args;
    const int tipX = a[0], tipY = a[1], notchX = a[4], notchY = a[5];
    if (notchY == tipY)
        return notchX < tipX ? Way::Right : Way::Left;
    return notchY > tipY ? Way::Up : Way::Down;
}

struct Route
{
    const char *entry;
    RECT line;
    QList<QList<int>> segments;
    Way arrow;
};

} // namespace

// Lines from (Left, Top) at the predecessor to (Right, Bottom) at the successor,
// bars 12 pixels high, half a row 15, jog 15 at scale 1.
TEST(DrawHdtLinkLine, RoutesEachTypeAndTipsItsEnd)
{
    // Lines leave at mid-bar, Top + 12 / 2, so 10 gives 16. SS turns 15 left of the smaller x (10
    // gives -5), FF 15 right of the larger one (50 gives 65). An SF end run of 8 pixels, 30 to 22,
    // gets no head, while one of 9 does.
    const Route routes[] = {
        {"1", {10, 10, 50, 40}, {{10, 16, 50, 16}, {50, 16, 50, 40}}, Way::Down},
        {"1FS3", {10, 10, 50, 40}, {{10, 16, 50, 16}, {50, 16, 50, 40}}, Way::Down},
        {"1", {10, 50, 50, 20}, {{10, 56, 50, 56}, {50, 56, 50, 20}}, Way::Up},
        {"1", {30, 10, 30, 40}, {{30, 16, 30, 40}}, Way::Down},
        {"1", {50, 10, 10, 40}, {{50, 16, 50, 31}, {50, 31, 10, 31}, {10, 31, 10, 40}}, Way::Down},
        {"1SS", {10, 10, 50, 40}, {{10, 16, -5, 16}, {-5, 16, -5, 40}, {-5, 40, 50, 40}}, Way::Right},
        {"1SS2", {50, 10, 10, 40}, {{50, 16, -5, 16}, {-5, 16, -5, 40}, {-5, 40, 10, 40}}, Way::Right},
        {"1FF", {50, 10, 10, 40}, {{50, 16, 65, 16}, {65, 16, 65, 40}, {65, 40, 10, 40}}, Way::Left},
        {"1FF", {10, 10, 50, 40}, {{10, 16, 65, 16}, {65, 16, 65, 40}, {65, 40, 50, 40}}, Way::Left},
        {"1SF", {30, 10, 30, 40}, {{30, 16, 30, 40}}, Way::Down},
        {"1SF", {30, 10, 22, 40}, {{30, 16, 30, 40}, {30, 40, 22, 40}}, Way::None},
        {"1SF", {30, 10, 21, 40}, {{30, 16, 30, 40}, {30, 40, 21, 40}}, Way::Left},
        {"1SF",
         {10, 10, 50, 40},
         {{10, 16, 10, 31}, {10, 31, 65, 31}, {65, 31, 65, 40}, {65, 40, 50, 40}},
         Way::Left},
    };
    for (const Route &r : routes) {
        gfx::RecordingSurface rec;
        MoxMeta meta;
        meta.GetHDC(&rec);
        LinkLineRegistry registry;
        const HdtLinkGeometry g{1, 12, 15, &registry};
        DrawHdtLinkLine(meta, r.line, QString::fromLatin1(r.entry), 0, 7, 1, g);
        QList<QList<int>> drawn;
        for (const auto &c : rec.calls(QStringLiteral("line")))
            drawn << c.args;
        const QString what = QString::fromLatin1(r.entry) + u' ' + QString::number(r.line.Right);
        EXPECT_EQ(drawn, r.segments) << what.toStdString();
        EXPECT_EQ(arrowOf(rec), r.arrow) << what.toStdString();
        // A wrong count ends the test here, before entry 1 is read; the registry counts from 1.
        ASSERT_EQ(registry.GetDJXCount(), r.segments.size());
        const RECT first = registry.GetDJXRect(1);
        EXPECT_EQ((QList<int>{first.Left, first.Top, first.Right, first.Bottom}), r.segments.front());
        EXPECT_EQ(std::pair(registry.GetDJXSTaskID(1), registry.GetDJXETaskID(1)), std::pair(7, 1));
    }
}

} // namespace varo
