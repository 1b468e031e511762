/*
 * Edits a time axis's main ruler and one second ruler through form fields, with a live preview of
 * the ruler band. load() picks the axis and the ruler slot, fills the fields and draws once;
 * without an axis the later calls change nothing. A new unit refills that row's formats, and edits
 * in the rows lead to redrawPreview(), which lends the field values to the model while it draws.
 * refusal() should come back empty before apply(), which writes the rulers, the page model and the
 * vertical-line switch.
 */
#include "timerulertab.h"

#include "base/vbnumbers.h"
#include "chartparts/timeruler.h"
#include "device/drawobject.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "rulercount.h"
#include "rulerlabelformats.h"
#include "ui/picturebox.h"
#include "ui/twips.h"
#include "ui/updownbuttons.h"
#include "views/crulerset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace varo {

namespace {

//! The preview picture's design size.
constexpr int PreviewWidthTwips = 5325;
constexpr int PreviewHeightTwips = 684;

//! The tallest ruler band a page can still carry beside a row of the chart.
constexpr double GreatestHeightCm = 10;

const QString RowNames[2] = {u"主要时间刻度"_qs, u"次要时间刻度"_qs};

//! The entry whose whole text is \a text, -1 for none.
int indexOf(const QComboBox &box, const QString &text)
{
    return box.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString heightText(float cm)
{
    // Two decimals, halves to even: 1.236 becomes 123.6, then 124, then 1.24.
    return vb::singleText(float(vb::Round(double(cm) * 100) / 100));
}

} // namespace

// Builds the controls without values, which load() supplies. Text5 and ckVerti have no redraw
// connection, since the preview reads neither field.
TimeRulerTab::TimeRulerTab(PrintSet &print, const CProject &project, const CCalendar &calendar,
                           int16_t &verticalTimeLines, int16_t pickedRuler, QWidget *parent)
    : QWidget(parent), Text5(new QLineEdit(this)), ckVerti(new QCheckBox(u"垂直时间线"_qs, this)),
      CheckShowTimeScale(new QCheckBox(u"显示时间刻度"_qs, this)), Picture2(new PictureBox(this)), m_print(print),
      m_project(project), m_calendar(calendar), m_verticalTimeLines(verticalTimeLines), m_pickedRuler(pickedRuler)
{
    auto *rows = new QHBoxLayout;
    rows->addWidget(rulerFrame(0, RowNames[0]));
    rows->addWidget(rulerFrame(1, RowNames[1]));

    Picture2->setFixedSize(dialogs::pixelsX(PreviewWidthTwips), dialogs::pixelsY(PreviewHeightTwips));
    const QStringList checkCaptions{u"图纸底部时间刻度"_qs, u"显示时间标尺"_qs, u"每页都打印时间刻度"_qs};
    for (int i = 0; i < 3; ++i) {
        Check5[i] = new QCheckBox(checkCaptions[i], this);
        connect(Check5[i], &QCheckBox::toggled, this, &TimeRulerTab::redrawPreview);
    }
    connect(CheckShowTimeScale, &QCheckBox::toggled, this, &TimeRulerTab::switchTimeScale);
    Text5->setFixedWidth(50);

    auto *height = new QHBoxLayout;
    height->addWidget(new QLabel(u"标尺高度："_qs, this));
    height->addWidget(Text5);
    height->addWidget(new QLabel(u"厘米"_qs, this));
    height->addStretch();
    height->addWidget(CheckShowTimeScale);
    height->addWidget(ckVerti);
    auto *checks = new QHBoxLayout;
    for (QCheckBox *box : Check5)
        checks->addWidget(box);
    checks->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(Picture2, 0, Qt::AlignHCenter);
    layout->addLayout(height);
    layout->addLayout(checks);
    layout->addStretch();
}

QWidget *TimeRulerTab::rulerFrame(int row, const QString &caption)
{
    auto *frame = new QGroupBox(caption, this);
    frame->setObjectName(row == 0 ? u"Frame5"_qs : u"Frame6"_qs);
    Combo2[row] = new QComboBox(frame);
    Combo3[row] = new QComboBox(frame);
    Text6[row] = new QLineEdit(frame);
    Text6[row]->setFixedWidth(50);
    m_spinners[row] = new UpDownButtons(Text6[row], row == 0 ? 1 : 0, RulerCount::Max, frame);
    auto *count = new QHBoxLayout;
    count->setSpacing(0);
    count->addWidget(Text6[row]);
    count->addWidget(m_spinners[row]);
    count->addStretch();
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(u"单位："_qs, frame), 0, 0);
    grid->addWidget(Combo2[row], 0, 1);
    grid->addWidget(new QLabel(u"样式："_qs, frame), 1, 0);
    grid->addWidget(Combo3[row], 1, 1);
    grid->addWidget(new QLabel(u"计数："_qs, frame), 2, 0);
    grid->addLayout(count, 2, 1);
    grid->setColumnStretch(1, 1);
    connect(Combo2[row], &QComboBox::currentIndexChanged, this, [this, row] { unitChosen(row); });
    connect(Combo3[row], &QComboBox::currentIndexChanged, this, &TimeRulerTab::redrawPreview);
    connect(Text6[row], &QLineEdit::textChanged, this, [this, row] { countEdited(row); });
    return frame;
}

const TimeScaledView *TimeRulerTab::activeView() const
{
    switch (m_print.Flag) {
    case 横道图:
        return m_print.mHDT.get();
    case 双代号:
        return m_print.mDWLT.get();
    case 资源图:
        return m_print.mZYT.get();
    default:
        return nullptr;
    }
}

void TimeRulerTab::load()
{
    const TimeScaledView *view = activeView();
    m_axis = view ? view->RulerSet : nullptr;
    if (!active())
        return;
    m_k = secondRulerSlot();
    // Filling the fields fires their handlers; the flag holds back their redraws until all fields
    // agree.
    m_loading = true;
    loadRows();
    loadSwitches();
    m_loading = false;
    // Called outright because CheckShowTimeScale emits toggled only on a change; it also draws the
    // first preview, now that m_loading is off.
    switchTimeScale();
}

int TimeRulerTab::secondRulerSlot() const
{
    // The preview prints the base scale; the resource chart has no ruler strip to pick a segment on.
    if (m_print.Device == 打印预览 || m_print.Flag == 资源图)
        return 0;
    return m_pickedRuler >= 0 && m_pickedRuler <= CRulerSet::MaxSegments ? m_pickedRuler : 0;
}

void TimeRulerTab::loadRows()
{
    const std::array<std::shared_ptr<CTimeRuler>, 2> rulers = editedRulers();
    for (int row = 0; row < 2; ++row) {
        // Read before any selection: a selection draws the preview, which goes through the rulers.
        m_stored[row] = RulerRowValues{rulers[row]->Scales(), rulers[row]->style(), rulers[row]->Interval()};
        {
            const QSignalBlocker quiet(Combo2[row]);
            Combo2[row]->clear();
            Combo2[row]->addItems(RulerUnits(row == 0));
            // Adding items to an empty box selects the first one. Back at -1, the selection below
            // counts as a change even for entry 0, so unitChosen() runs and fills Combo3.
            Combo2[row]->setCurrentIndex(-1);
        }
        // The unit goes first: its handler refills Combo3, which would throw away a format chosen
        // before.
        selectOrAdd(*Combo2[row], m_stored[row].Scales);
        selectOrAdd(*Combo3[row], m_stored[row].style);
        Text6[row]->setText(QString::number(m_stored[row].Interval));
    }
    // A picked segment is edited alone; the main row shows what it holds.
    const bool segment = m_k > 0;
    Combo2[0]->setEnabled(!segment);
    Text6[0]->setEnabled(!segment);
    m_spinners[0]->setEnabled(!segment);
    // Combo3 may already be disabled for the unit "无", and that state must survive.
    Combo3[0]->setEnabled(!segment && Combo3[0]->isEnabled());
}

std::array<std::shared_ptr<CTimeRuler>, 2> TimeRulerTab::editedRulers() const
{
    return {m_axis->MainRuler(), m_axis->Ruler(m_k)};
}

void TimeRulerTab::loadSwitches()
{
    // The rounded text is kept as the mark of an untouched height: refusal() and writePageValues()
    // compare the box with it.
    m_loadedHeightText = heightText(m_print.TimeRulerHeight());
    Text5->setText(m_loadedHeightText);
    Check5[0]->setChecked(m_print.SetDownTatal);
    Check5[1]->setChecked(m_axis->ShowDays());
    Check5[2]->setChecked(m_print.SetTatal);
    ckVerti->setChecked(m_verticalTimeLines != 0);
    CheckShowTimeScale->setChecked(m_print.bShowTimeScale);
}

// Keeps an unlisted value selectable by appending it, so currentText() gives back the stored text.
// In a box with two entries, an unknown third text becomes index 2.
void TimeRulerTab::selectOrAdd(QComboBox &box, const QString &text)
{
    int at = indexOf(box, text);
    if (at < 0) {
        box.addItem(text);
        at = box.count() - 1;
    }
    box.setCurrentIndex(at);
}

void TimeRulerTab::unitChosen(int row)
{
    const QString unit = Combo2[row]->currentText();
    {
        // Clearing, filling and selecting could each redraw the preview; with signals blocked, the
        // change ends in the one redraw below.
        const QSignalBlocker quiet(Combo3[row]);
        FillRulerLabelFormats(*Combo3[row], unit);
        // An older plan's format of this unit stays on offer beside the listed ones.
        if (unit == m_stored[row].Scales && indexOf(*Combo3[row], m_stored[row].style) < 0)
            Combo3[row]->addItem(m_stored[row].style);
        // FillRulerLabelFormats() has just set the enabled state from the unit alone, so the lock
        // for a picked segment is put back.
        if (row == 0 && m_k > 0)
            Combo3[row]->setEnabled(false);
    }
    redrawPreview();
}

void TimeRulerTab::countEdited(int row)
{
    if (const std::optional<QString> text = RulerCount::corrected(Text6[row]->text())) {
        // setText() fires textChanged and so calls this method again: 200 becomes 160, and the
        // second pass accepts it and redraws. The return avoids drawing twice.
        Text6[row]->setText(*text);
        return;
    }
    redrawPreview();
}

void TimeRulerTab::switchTimeScale()
{
    const bool on = CheckShowTimeScale->isChecked();
    ckVerti->setEnabled(on);
    for (QCheckBox *box : Check5)
        box->setEnabled(on);
    redrawPreview();
}

QString TimeRulerTab::refusal() const
{
    if (!active())
        return {};
    // countEdited() lets some texts stand that give no interval: -3 is neither 0 nor above the
    // maximum, and is caught here.
    for (int row = 0; row < 2; ++row)
        if (!RulerCount::interval(Text6[row]->text()))
            return RowNames[row] + u"的计数必须是不小于1的整数。"_qs;
    const double height = vb::Val(Text5->text());
    // Only a changed height is tested, so a stored value out of range does not block the dialog
    // while it is left alone.
    if (Text5->text() != m_loadedHeightText && !(height > 0 && height <= GreatestHeightCm))
        return u"标尺高度必须大于0且不超过10厘米。"_qs;
    return {};
}

// Checks no values itself: an invalid count would be written as 1 and a changed height as typed,
// so refusal() has to be asked first.
void TimeRulerTab::apply()
{
    if (!active())
        return;
    const std::array<RulerRowValues, 2> rows = rowValues();
    const std::array<std::shared_ptr<CTimeRuler>, 2> rulers = editedRulers();
    for (int row = 0; row < 2; ++row)
        rows[row].writeTo(*rulers[row]);
    m_axis->setShowDays(Check5[1]->isChecked());
    writePageValues();
    m_verticalTimeLines = ckVerti->isChecked() ? 1 : 0;
    m_print.bShowTimeScale = CheckShowTimeScale->isChecked();
}

void TimeRulerTab::writePageValues()
{
    if (!active())
        return;
    m_print.SetDownTatal = Check5[0]->isChecked();
    m_print.SetTatal = Check5[2]->isChecked();
    // An untouched height keeps every digit it had; the box shows two.
    if (Text5->text() != m_loadedHeightText)
        m_print.setTimeRulerHeight(float(vb::Val(Text5->text())));
}

std::array<RulerRowValues, 2> TimeRulerTab::rowValues() const
{
    std::array<RulerRowValues, 2> rows;
    for (int row = 0; row < 2; ++row)
        rows[row] = RulerRowValues{Combo2[row]->currentText(), Combo3[row]->currentText(),
                                   RulerCount::interval(Text6[row]->text()).value_or(1)};
    return rows;
}

bool TimeRulerTab::countsValid() const
{
    return RulerCount::interval(Text6[0]->text()) && RulerCount::interval(Text6[1]->text());
}

int TimeRulerTab::previewHeight() const
{
    const int full = dialogs::pixelsY(PreviewHeightTwips);
    const bool oneRow = Combo2[0]->currentText() == RulerUnitNone && !Check5[1]->isChecked();
    // Taking the half away rounds up for odd heights: 45 gives 45 - 22 = 23.
    return oneRow ? full - full / 2 : full;
}

void TimeRulerTab::drawPreview(gfx::Surface &surface, QSize size)
{
    const TimeScaledView *view = activeView();
    // The axis dates from load(), but the view follows the current Flag, so both are tested.
    // Invalid counts must stop here, as rowValues() would turn them into 1.
    if (!active() || !view || !countsValid())
        return;
    // Has to be a named object that lives past DrawTimeRuler(); its destructor puts the model back
    // on leaving the function.
    const RulerPreviewScope values(m_print, *m_axis, m_k, rowValues(), Check5[1]->isChecked(),
                                   CheckShowTimeScale->isChecked());
    DrawObject picture(&surface);
    MoxMeta meta;
    meta.ShadowPic = &picture;
    const TimeRulerScene scene{m_print, m_project, m_calendar, false};
    // The rectangle takes the index of the last pixel, so a width of 355 gives 354 as the right
    // edge.
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    DrawTimeRuler(scene, *view, &picture, meta, RECT{0, 0, right, bottom}, nullptr, RECT{0, bottom, 0, bottom},
                  true);
    meta.GetHDC(nullptr);
}

void TimeRulerTab::redrawPreview()
{
    if (m_loading)
        return;
    Picture2->setFixedHeight(previewHeight());
    Picture2->fitPicture();
    // The white fill is also what remains when drawPreview() returns early.
    Picture2->picture().fill(Qt::white);
    {
        // The block destroys the surface before showRedrawn(), so painting has ended when the
        // picture is shown.
        gfx::PainterSurface surface(&Picture2->picture());
        drawPreview(surface, Picture2->picture().size());
    }
    Picture2->showRedrawn();
}

} // namespace varo
