// The sample plan under the largest and smallest values the page set-up
// accepts: each is accepted, and afterwards the network window opens and
// the first and last printed pages are drawn without an error.
#include "fakeprinters.h"
#include "pagesetupfixture.h"
#include "scriptedfilechooser.h"

#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/recordingsurface.h"
#include "model/cproject.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/drawpage.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pageplan.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/printpages.h"
#include "pagesetup/chartkindtab.h"
#include "pagesetup/marginstab.h"
#include "pagesetup/printertab.h"
#include "pagesetup/timerulertab.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

namespace varo {

namespace {

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores. The edit runs on the open dialog, before OK is pressed.
struct ExtremeCase
{
    const char *name;
    DrawType kind;
    std::function<void(Frm页面设置 &)> edit;
};

// The tab type must fit the index: the cast gives null for a page of another class, and the result
// is dereferenced at once.
template<typename Tab>
Tab &tab(Frm页面设置 &d, Frm页面设置::Tab at)
{
    return *qobject_cast<Tab *>(d.SSTab1->widget(at));
}

// setText() does not emit editingFinished, so the signal is sent by hand to run what the dialog
// does when the user leaves the box. Boxes that the cases fill with plain setText() go without
// that step.
void type(QLineEdit *box, const char *text)
{
    box->setText(QString::fromUtf8(text));
    Q_EMIT box->editingFinished();
}

// Each case gets its own control with the sample plan opened, so no setting carries over from one
// extreme to the next. The state and the print settings belong to that control and are shared by
// the dialog, the network window and the page drawing.
class AcceptedExtremes : public ::testing::TestWithParam<ExtremeCase>
{
protected:
    void SetUp() override
    {
        control->resize(1000, 600);
        QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
        ASSERT_TRUE(control->OpenFile(sample));
    }

    ControlState &state() const { return control->state(); }
    PrintSet &print() const { return *state().printSet; }

    //! The double-code window opened and closed: it lays the network out and paints it.
    void showNetwork()
    {
        // The timer is queued before the window opens, because the modal window holds up the call
        // until it is closed. It fires in the window's own event loop and closes it from there.
        QTimer::singleShot(0, [] {
            if (QWidget *window = QApplication::activeModalWidget())
                window->close();
        });
        control->ShowDWLT();
    }

    //! The page set-up of \a kind as the print preview opens it, with \a edit made and OK pressed.
    void setUp(DrawType kind, const std::function<void(Frm页面设置 &)> &edit)
    {
        // The kind, the device and the scale are set before the dialog is built from these same
        // settings.
        print().Flag = kind;
        print().Device = 打印预览;
        print().PreviewPFDSX = 1;
        Frm页面设置 d(PageSetupSources{print(), state(), *state().Project, *state().Calendar, state().colorChooser(),
                                      state().fontChooser()});
        d.show();
        edit(d);
        d.Cmd确定->click();
        // If OK is refused, the prompts gathered so far are printed with the failure, as they tell
        // which value was rejected.
        EXPECT_TRUE(d.blnQOK) << prompt.texts().join(u' ').toStdString();
        d.close();
        // The device returns to the window, since the network window may be opened next.
        print().Device = 窗体;
    }

    //! Page (c, r) of the grid for \a kind, recorded as the printer would draw it.
    gfx::RecordingSurface page(DrawType kind, int16_t c, int16_t r)
    {
        ControlState &s = state();
        const PagePlan plan{*s.Project, *s.Calendar, *s.Tasks, *control->shownTasks()};
        const ChartSettings charts{&control->grid(), int16_t(s.DaysBeforeStart), s.TimeRuler_Vert != 0,
                                   s.dwltLineWidth, s.DwltNodeSize};
        gfx::RecordingSurface surface;
        DrawObject picture(&surface);
        // There is no image behind this target, so the paper's size is passed explicitly.
        PageTarget target{picture, nullptr, QSize(print().Pwidth(), print().Pheight()), true};
        pass.PageCol = c;
        pass.PageRow = r;
        // The scope object has to live until DrawPage returns, so it is a named local; an unnamed
        // temporary would end before the drawing began.
        const DrawTargetScope device(print(), kind, 打印);
        DrawPage(print(), plan, charts, remarks, pass, target);
        return surface;
    }

    //! Printers with a user-defined size, there before the control, which keeps them.
    FakePrinters printers{{{u"Office"_qs, {Letter, A4, A3, UserSize}}}};
    // Members are built in this order and destroyed in reverse, so the prompt and the file chooser
    // are there before the control and the prompt outlasts it.
    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control = std::make_unique<UserControl1>(nullptr, files);
    QStringList remarks = QStringList(23, QString());
    // One pass serves both pages of a case; page() changes just its column and row.
    PagePass pass;
};

} // namespace

TEST_P(AcceptedExtremes, LeaveTheWindowAndEveryPageDrawable)
{
    const ExtremeCase &c = GetParam();
    // The chart has to exist before the pass can point to it: opening the window once provides the
    // network, and computing the preview pages comes before the bar chart is taken.
    if (c.kind == 双代号) {
        showNetwork();
        pass.mDwlt = control->gDWLT();
        print().setBlnShowRes(false);
    } else {
        control->ComputePreviewPages();
        pass.mHdt = print().mHDT;
    }
    setUp(c.kind, c.edit);
    // The network is laid out again with the accepted values, so an extreme that breaks the layout
    // or the painting shows up here, before any page is counted.
    if (c.kind == 双代号)
        showNetwork();

    // The dialog left the device on the window. From here the settings are those of a print run at
    // full scale, with no vertical offset.
    pass.SavedFlag = c.kind;
    print().Flag = c.kind;
    print().Device = 打印;
    print().PreviewPFDSX = 1;
    print().setOffsetY(0);
    pass.SinglePage = true;
    // The first printed day comes first because the page grid is counted from it: one lead day
    // makes a 20 day plan 21 days wide.
    ASSERT_NO_THROW(SetPageLeftDay(print(), *state().Project));
    ASSERT_NO_THROW(CalcPrintPages(print(), *state().Project, int16_t(state().DaysBeforeStart)));
    // The corners of the grid are where an extreme offset shows. With a single page both pairs are
    // (0, 0), and that page is drawn twice.
    for (const auto &[col, row] : {std::pair(0, 0), std::pair(print().PnumX - 1, print().PnumY - 1)}) {
        SCOPED_TRACE(QString(u"page %1, %2"_qs).arg(col).arg(row).toStdString());
        // The optional lets the surface be made inside the no-throw check and still be read after
        // it.
        std::optional<gfx::RecordingSurface> drawn;
        ASSERT_NO_THROW(drawn.emplace(page(c.kind, int16_t(col), int16_t(row))));
        // A page that comes out almost blank without an error would pass the check above, so a
        // minimum of 20 strokes is asked for as well.
        EXPECT_GT(drawn->calls(u"line"_qs).size() + drawn->calls(u"polyline"_qs).size(), 20);
    }
    // No message may have appeared at any step, neither from the dialog nor from the drawing.
    EXPECT_TRUE(prompt.texts().isEmpty());
}

// The edits go through the dialog's own boxes, so a value is tested only if the dialog accepts it.
// A new case needs a value at the limit: one beyond it would fail at OK, not in the drawing.
INSTANTIATE_TEST_SUITE_P(
    PageSetup, AcceptedExtremes,
    ::testing::Values(
        ExtremeCase{"RulerBandTenCentimetres", 横道图,
                    [](Frm页面设置 &d) { type(tab<TimeRulerTab>(d, Frm页面设置::TimeRuler).Text5, "10"); }},
        ExtremeCase{"RulerCountsAtTheirMost", 横道图,
                    [](Frm页面设置 &d) {
                        for (QLineEdit *count : tab<TimeRulerTab>(d, Frm页面设置::TimeRuler).Text6)
                            type(count, "160");
                    }},
        ExtremeCase{"BarsTenCentimetresHigh", 横道图,
                    [](Frm页面设置 &d) {
                        // Row and bar height are raised together, so the bar is as high as its
                        // row.
                        ChartKindTab &t = tab<ChartKindTab>(d, Frm页面设置::ChartKind);
                        t.TxtHt->setText(u"10"_qs);
                        t.txtBarH->setText(u"10"_qs);
                    }},
        ExtremeCase{"SeparatorEvery32767Rows", 横道图,
                    [](Frm页面设置 &d) {
                        ChartKindTab &t = tab<ChartKindTab>(d, Frm页面设置::ChartKind);
                        t.chkHLine->setChecked(true);
                        // 32767 is the largest signed 16-bit number.
                        t.txtHorInterval->setText(u"32767"_qs);
                    }},
        ExtremeCase{"ScaleFiveHundredPercent", 横道图,
                    [](Frm页面设置 &d) { d.printerTab()->printfdxs->setText(u"500"_qs); }},
        ExtremeCase{"ScaleTenPercent", 横道图, [](Frm页面设置 &d) { d.printerTab()->printfdxs->setText(u"10"_qs); }},
        ExtremeCase{"LeadOfFiftyCentimetres", 横道图,
                    [](Frm页面设置 &d) { d.marginsTab()->txtOffsetTime->setText(u"50"_qs); }},
        ExtremeCase{"UserPaperThreeMetres", 横道图,
                    [](Frm页面设置 &d) {
                        PrinterTab &p = *d.printerTab();
                        // The paper is found by its shown name, which the fake printer's
                        // user-defined size provides, and is chosen before its two sides are
                        // typed. 300 is in centimetres.
                        p.SelPrint->setCurrentIndex(p.SelPrint->findText(u"自定义"_qs));
                        type(p.Text1_0, "300");
                        type(p.Text1_1, "300");
                    }},
        ExtremeCase{"NetworkLineFactorTen", 双代号,
                    [](Frm页面设置 &d) { tab<ChartKindTab>(d, Frm页面设置::ChartKind).txtLineWidth->setText(u"10"_qs); }},
        ExtremeCase{"NetworkRowsTenCentimetres", 双代号,
                    [](Frm页面设置 &d) { tab<ChartKindTab>(d, Frm页面设置::ChartKind).txtRow->setText(u"10"_qs); }},
        ExtremeCase{"NetworkNodesOfRadiusFifty", 双代号,
                    [](Frm页面设置 &d) {
                        ChartKindTab &t = tab<ChartKindTab>(d, Frm页面设置::ChartKind);
                        // Node numbers are switched on before the radius is entered; 50 is the
                        // largest radius accepted.
                        t.ckNodeNum->setChecked(true);
                        t.Text4->setText(u"50"_qs);
                    }},
        ExtremeCase{"NetworkRulerBandTenCentimetres", 双代号,
                    [](Frm页面设置 &d) { type(tab<TimeRulerTab>(d, Frm页面设置::TimeRuler).Text5, "10"); }}),
    [](const ::testing::TestParamInfo<ExtremeCase> &info) { return std::string(info.param.name); });

} // namespace varo
