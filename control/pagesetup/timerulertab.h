#pragma once

#include "pagesetuptab.h"
#include "rulerpreviewscope.h"
#include "varo_chart_export.h"

#include <QSize>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace varo {

class CCalendar;
class CProject;
class CRulerSet;
class PictureBox;
class PrintSet;
class TimeScaledView;
class UpDownButtons;

namespace gfx {
class Surface;
}

/*!
 * The page set-up's tab "时间刻度": unit, label format and count of the
 * main ruler and of a second ruler, the height of the ruler band and its
 * switches, for the chart kinds with a time axis (bar chart, double-code
 * network, resource chart; for the others the tab loads and writes
 * nothing). Every field, the time-scale switch too, stays in the tab until
 * apply(); a small picture shows the band as the fields would draw it.
 *
 * The second row edits the ruler region picked on the opener's ruler strip
 * (0 the base day scale, 1 and above an inserted date segment, whose main
 * row is then shown read-only); from the print preview and for the
 * resource chart always the base day scale. A stored unit or format that
 * the lists do not hold is shown as an extra entry, so an untouched OK
 * writes it back as it was.
 */
class VARO_CHART_EXPORT TimeRulerTab : public QWidget, public PageSetupTab
{
    Q_OBJECT

public:
    //! \a verticalTimeLines is the control-wide switch of the charts' vertical time lines (0 or 1);
    //! \a pickedRuler the region picked on the opener's ruler strip. All must outlive the tab.
    TimeRulerTab(PrintSet &print, const CProject &project, const CCalendar &calendar, int16_t &verticalTimeLines,
                 int16_t pickedRuler, QWidget *parent = nullptr);

    void load() override;
    QString refusal() const override;
    void apply() override;
    void writePageValues() override;

    //! Draws the band the fields stand for onto \a surface of \a size; nothing while a count is invalid.
    void drawPreview(gfx::Surface &surface, QSize size);
    //! The preview picture's height as the fields have it: half when only one ruler row is shown.
    int previewHeight() const;

    //! Per row (0 main, 1 second): unit, label format and count.
    std::array<QComboBox *, 2> Combo2{};
    std::array<QComboBox *, 2> Combo3{};
    std::array<QLineEdit *, 2> Text6{};
    //! Ruler height in centimetres.
    QLineEdit *Text5;
    //! Bottom band, day row, band on every page.
    std::array<QCheckBox *, 3> Check5{};
    QCheckBox *ckVerti;
    QCheckBox *CheckShowTimeScale;
    PictureBox *Picture2;

private:
    QWidget *rulerFrame(int row, const QString &caption);
    bool active() const { return m_axis != nullptr; }
    const TimeScaledView *activeView() const;
    int secondRulerSlot() const;
    void loadRows();
    //! The main ruler and the second row's ruler.
    std::array<std::shared_ptr<CTimeRuler>, 2> editedRulers() const;
    void loadSwitches();
    void selectOrAdd(QComboBox &box, const QString &text);
    void unitChosen(int row);
    void countEdited(int row);
    void switchTimeScale();
    std::array<RulerRowValues, 2> rowValues() const;
    bool countsValid() const;
    void redrawPreview();

    PrintSet &m_print;
    const CProject &m_project;
    const CCalendar &m_calendar;
    int16_t &m_verticalTimeLines;
    int16_t m_pickedRuler;
    std::array<UpDownButtons *, 2> m_spinners{};
    //! The axis under edit and its second ruler's slot, chosen at load; no axis: nothing to edit.
    std::shared_ptr<CRulerSet> m_axis;
    int m_k = 0;
    std::array<RulerRowValues, 2> m_stored;
    QString m_loadedHeightText;
    bool m_loading = false;
};

} // namespace varo
