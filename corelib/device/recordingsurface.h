#pragma once

#include "device/surface.h"

#include <QList>

namespace varo::gfx {

/*!
 * A surface that draws nothing and logs every drawing call with the state it
 * was made in, for tests that check exact geometry. Text is measured on a
 * fixed cell: every character is charWidth wide and charHeight high.
 */
class VARO_CORE_EXPORT RecordingSurface : public Surface
{
public:
    struct Call
    {
        QString name;     //!< "line", "polyline", "polygon", "rectangle", "ellipse", "arc", "chord", "pie", "text", "drawText", "image", "clip", "unclip", "selectClip" (no args: the whole target)
        QList<int> args;  //!< coordinates in call order; drawText: box left, top, right, bottom, flags
        QString text;
        Pen pen;
        Brush brush;
        Font font;
        int textAlign = 0;
        Color textColor = 0;
        int rop2 = 0;
    };

    void polyline(std::span<const QPoint> points) override;
    void polygon(std::span<const QPoint> points) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void arc(ArcKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    void textOut(int x, int y, const QString &text) override;
    QSize textExtent(const QString &text) override;
    void drawText(const QRect &box, const QString &text, int flags) override;
    void drawImage(const QRect &target, const QImage &image) override;
    void pushClip(const QRect &box) override;
    void popClip() override;
    void selectClip(const std::optional<QRect> &box) override;

    const QList<Call> &calls() const { return m_calls; }
    //! The calls of one name, in order.
    QList<Call> calls(const QString &name) const;
    void clear() { m_calls.clear(); }

    int charWidth = 8;
    int charHeight = 16;

protected:
    void line(QPoint from, QPoint to) override;

private:
    void log(const QString &name, QList<int> args, const QString &text = QString());

    QList<Call> m_calls;
};

} // namespace varo::gfx
