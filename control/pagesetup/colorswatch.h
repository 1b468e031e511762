#pragma once

#include "varo_chart_export.h"

#include <QLabel>
#include <cstdint>

namespace varo {

/*!
 * A colour field of the page set-up: a bordered label painted in the colour
 * it holds (0x00BBGGRR). It keeps the value itself, so whatever colour was
 * stored (black too) comes back as it was; a click says so, for the tab to
 * offer the colour dialog.
 */
class VARO_CHART_EXPORT ColorSwatch : public QLabel
{
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget *parent = nullptr);

    int32_t color() const { return m_color; }
    void setColor(int32_t color);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int32_t m_color = 0;
};

} // namespace varo
