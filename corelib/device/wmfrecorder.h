#pragma once

#include "device/surface.h"
#include "varo_core_export.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <optional>

namespace varo::wmf {

/*!
 * A surface that records what GDI would record in a Windows metafile: each
 * pen, brush and font change as a created, selected and deleted object, each
 * drawing call as its record. Text goes out as bytes of the font's code page
 * (CP936 for the GB2312 set). Coordinates are 16-bit in the format; larger
 * ones are held at the 16-bit limits. The recording stays open: metafile()
 * gives its bits so far, and drawing may go on afterwards.
 */
class VARO_CORE_EXPORT WmfRecorder : public gfx::Surface
{
public:
    WmfRecorder();

    void polyline(std::span<const QPoint> points) override;
    void polygon(std::span<const QPoint> points) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void arc(gfx::ArcKind kind, int left, int top, int right, int bottom, int x3, int y3, int x4, int y4) override;
    void textOut(int x, int y, const QString &text) override;
    QSize textExtent(const QString &text) override;
    void drawImage(const QRect &target, const QImage &image) override;
    void pushClip(const QRect &box) override;
    void popClip() override;
    void selectClip(const std::optional<QRect> &box) override;

    //! The metafile's bits: its header, the window extent and anisotropic
    //! mapping when \a windowExtent is given, the records so far, the end record.
    QByteArray metafile(std::optional<QSize> windowExtent = std::nullopt) const;

protected:
    void penChanged() override;
    void brushChanged() override;
    void fontChanged() override;
    void textColorChanged() override;
    void bkColorChanged() override;
    void bkModeChanged() override;
    void textAlignChanged() override;
    void rop2Changed() override;
    void moved(QPoint to) override;
    void line(QPoint from, QPoint to) override;

private:
    void record(uint16_t function, const QByteArray &params);
    void record(uint16_t function, std::initializer_list<int> words);
    int takeSlot();
    void replaceObject(int &slot, uint16_t function, const QByteArray &params);
    void points(uint16_t function, std::span<const QPoint> points);

    QByteArray m_records;
    uint32_t m_maxRecordWords = 0;
    QList<bool> m_slots; //!< object table: slot in use
    int m_penSlot = -1;
    int m_brushSlot = -1;
    int m_fontSlot = -1;
    QFont m_qfont;
    std::optional<QFontMetrics> m_metrics;
};

} // namespace varo::wmf
