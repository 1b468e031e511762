// Each preview shows the pages of the chart it was opened for, whatever
// chart window was opened and closed with Escape before it: the page grid
// and the first page the same preview shows as the first thing a new
// control does.
#include "controlfixture.h"
#include "pdfreading.h"
#include "previewopening.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "device/printset.h"
#include "previewwindow/pagegridlayout.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "ui/picturebox.h"
#include "ui/printoutput.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace varo {

namespace {

//! What a preview shows: its chart kind, its page grid and the text of its first page.
struct Pages
{
    DrawType kind = 横道图;
    int32_t across = 0;
    int32_t down = 0;
    QString first;

    bool operator==(const Pages &) const = default;
};

void PrintTo(const Pages &pages, std::ostream *out)
{
    *out << "kind " << pages.kind << ", " << pages.across << " x " << pages.down << " pages, first: "
         << pages.first.left(80).toStdString();
}

std::string chartName(DrawType kind)
{
    return kind == 横道图 ? "BarChart" : kind == 双代号 ? "DoubleCode" : kind == 单代号 ? "SingleCode" : "WbsTree";
}

//! The sample plan in a new control.
std::unique_ptr<UserControl1> sampleControl()
{
    auto control = std::make_unique<UserControl1>(nullptr, std::make_shared<ScriptedFileChooser>());
    control->resize(1000, 600);
    QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
    EXPECT_TRUE(control->OpenFile(sample));
    return control;
}

/*!
 * The pages of \a kind's preview in \a control: the page grid, and the first
 * page pressed in the grid and printed with "打印本页" into the preview's
 * file output.
 */
Pages previewedPages(UserControl1 &control, DrawType kind)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(u"page.pdf"_qs);
    PrintOutput output(pdf, 72);
    PrintOutput *const previous = PrintOutput::install(&output);
    const auto uninstall = qScopeGuard([previous] { PrintOutput::install(previous); });
    const PrintSet &print = *control.state().printSet;
    Pages pages;
    inPreview(control, kind, [&](FrmPreview &preview) {
        pages.kind = print.Flag;
        pages.across = print.PnumX;
        pages.down = print.PnumY;
        QTest::qWait(100);
        const PageGridLayout &grid = preview.navigation().grid();
        const QPoint first = QRect(grid.corner(0, 0), QSize(grid.ThumbW, grid.ThumbH)).center();
        for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            sendMouse(*preview.pageArea(), type, first.x(), first.y());
        ASSERT_TRUE(preview.Command3()->isEnabled()) << "the first page is shown alone";
        QTest::mouseClick(preview.Command3(), Qt::LeftButton);
    });
    EXPECT_TRUE(output.close());
    pages.first = pdfreading::withoutSpace(pdfreading::pageText(pdf, 1));
    return pages;
}

//! The pages of \a kind's preview opened first thing in a new control, worked out once.
const Pages &firstPreview(DrawType kind)
{
    static std::map<DrawType, Pages> seen;
    if (!seen.contains(kind))
        seen[kind] = previewedPages(*sampleControl(), kind);
    return seen[kind];
}

//! The chart window opened and closed before, and the chart previewed after.
class PreviewAfterWindow : public ::testing::TestWithParam<std::tuple<DrawType, DrawType>>
{
protected:
    void SetUp() override { ASSERT_FALSE(pdfreading::toolsMissing()) << "poppler-utils are not installed"; }

    ScriptedPrompt prompt;
};

TEST_P(PreviewAfterWindow, ShowsThePagesOfItsOwnChart)
{
    const auto [window, chart] = GetParam();
    const Pages &expected = firstPreview(chart);
    ASSERT_EQ(expected.kind, chart);
    ASSERT_FALSE(expected.first.isEmpty());
    const std::unique_ptr<UserControl1> control = sampleControl();
    inChartWindow(*control, window, [](QWidget &shown) {
        QTest::keyClick(&shown, Qt::Key_Escape);
        EXPECT_FALSE(shown.isVisible()) << "Escape closes the window";
    });
    EXPECT_EQ(previewedPages(*control, chart), expected);
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, PreviewAfterWindow,
                         ::testing::Combine(::testing::Values(画WBS树, 单代号, 双代号),
                                            ::testing::Values(横道图, 单代号, 双代号, 画WBS树)),
                         [](const ::testing::TestParamInfo<std::tuple<DrawType, DrawType>> &info) {
                             return chartName(std::get<0>(info.param)) + "Then" + chartName(std::get<1>(info.param));
                         });

} // namespace

} // namespace varo
