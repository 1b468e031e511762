// A chart-sized scene of 10,000 elements (lines, arrow heads, labels) drawn
// through the drawing layer onto a screen-sized picture and into a metafile
// recording. Targets: well under 16 ms on the picture, under 50 ms recorded.
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/wmfrecorder.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace varo;

constexpr int Elements = 10000;
constexpr int Width = 1920;
constexpr int Height = 1080;

// The same deterministic scene every time: a third each of bar lines, arrow heads and short labels.
void scene(MoxMeta &m)
{
    m.SetBkModeM(1);
    m.SetFont(gfx::FontSpec{QStringLiteral("WenQuanYi Micro Hei"), 9});
    m.SetPen(0x000080, 0, 1);
    uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(range));
    };
    static const QString labels[] = {QStringLiteral("基础"), QStringLiteral("主体结构"), QStringLiteral("A12"),
                                     QStringLiteral("装修 5日")};
    for (int i = 0; i < Elements; ++i) {
        const int x = next(Width - 60) + 20, y = next(Height - 30) + 15;
        switch (i % 3) {
        case 0:
            m.LineT(x, y, x + next(120), y);
            break;
        case 1:
            m.DrawTr(m.mdc, x, y, 0, 0x0000FF);
            break;
        default:
            m.TextPnt(labels[i % 4], x, y, 上左对齐);
            break;
        }
    }
}

void BM_DrawSceneOnPicture(benchmark::State &state)
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        picture.fill(0xFFFFFFFF);
        gfx::PainterSurface surface(&picture);
        DrawObject shadow(&surface);
        MoxMeta m{ScreenGeometry{}};
        m.GetOBJ(shadow);
        m.ShadowPic = &shadow;
        scene(m);
    }
}
BENCHMARK(BM_DrawSceneOnPicture)->Unit(benchmark::kMillisecond);

void BM_RecordSceneToMetafile(benchmark::State &state)
{
    QImage measure(1, 1, QImage::Format_RGB32);
    gfx::PainterSurface measuring(&measure);
    DrawObject shadow(&measuring);
    for (auto _ : state) {
        MoxMeta m{ScreenGeometry{}};
        m.ShadowPic = &shadow;
        m.CreateMeta(QString(), 0, Width, Height);
        m.ShadowPic = &shadow;
        scene(m);
        QByteArray bits;
        m.CloseMeta(bits, false);
        benchmark::DoNotOptimize(bits.size());
    }
}
BENCHMARK(BM_RecordSceneToMetafile)->Unit(benchmark::kMillisecond);

} // namespace
