/*
 * Fills a combo box with pictures of bar fills or border lines, each painted into a small image by
 * sample(). An entry's index is its style code, so setStyleCode() and styleCode() need no table.
 */
#include "fillstylelist.h"

#include "device/paintersurface.h"

namespace varo {

namespace {

constexpr gfx::Color Black = gfx::colors::Black;


void drawBar(gfx::Surface &surface, int style)
{
    surface.setPen(gfx::Pen{gfx::PS_SOLID, 1, Black});
    // A style without a brush is drawn with a null one, leaving just the outline.
    surface.setBrush(gfx::brushForFillStyle(style, Black).value_or(gfx::Brush{gfx::BS_NULL, Black, 0}));
    surface.rectangle(2, 3, 112, 17);
}

void rule(gfx::Surface &surface, int y, int width)
{
    surface.setPen(gfx::Pen{gfx::PS_SOLID, width, Black});
    surface.moveTo(4, y);
    surface.lineTo(134, y);
}

//! Style 0 one thin line, 1 a thick line above a thin one, 2 a thin line above a thick one.
void drawBorder(gfx::Surface &surface, int style)
{
    if (style == 0) {
        rule(surface, 8, 1);
        return;
    }
    rule(surface, 6, style == 1 ? 3 : 1);
    rule(surface, 11, style == 1 ? 1 : 3);
}

} // namespace

FillStyleList::FillStyleList(Kind kind, QWidget *parent) : QComboBox(parent)
{
    const QImage first = sample(kind, 0);
    // Taken from a real sample, so the icons are not scaled down to the default size.
    setIconSize(first.size());
    for (int style = 0; style < styleCount(kind); ++style)
        addItem(QIcon(QPixmap::fromImage(sample(kind, style))), QString());
}

void FillStyleList::setStyleCode(int16_t style)
{
    // A code outside the list clears the selection, and styleCode() then returns nullopt.
    setCurrentIndex(style >= 0 && style < count() ? style : -1);
}

std::optional<int16_t> FillStyleList::styleCode() const
{
    if (currentIndex() < 0)
        return std::nullopt;
    return int16_t(currentIndex());
}

QImage FillStyleList::sample(Kind kind, int style)
{
    QImage image(kind == Bars ? QSize(114, 20) : QSize(138, 17), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // Lives in its own block so that it is destroyed before the image is returned.
        gfx::PainterSurface surface(&image);
        if (kind == Bars)
            drawBar(surface, style);
        else
            drawBorder(surface, style);
    }
    return image;
}

} // namespace varo
