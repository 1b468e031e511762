// The sample plan's double-code network after a planner lengthened 钻孔灌注桩
// to 30 days in the work dialog and deleted 地下室防水: the preview's pages
// and the window's canvas cover the drawing as it is then, after the edits,
// after a fresh layout ("自动布图") and after a save and a new opening. Every
// page column shows works or the remark block, every page row shows works,
// the remark block ends with the plan, and the canvas scrolls no further
// than the last row holding works and its ten spare rows.
#include "controlfixture.h"
#include "pdfreading.h"
#include "previewopening.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "base/screenmetrics.h"
#include "device/printset.h"
#include "hdtedit/workcommands.h"
#include "model/cproject.h"
#include "model/ctasks.h"
#include "netdraw/expandedsummary.h"
#include "netwindow/frmdwlt.h"
#include "shell/controlcommands.h"
#include "state/controlstate.h"
#include "store/planfiles.h"
#include "ui/picturebox.h"
#include "ui/printoutput.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace varo {

namespace {

//! The preview's pages printed with "全部打印": the grid, and each page's text without spaces, down each column first.
struct Pages
{
    int32_t across = 0;
    int32_t down = 0;
    QStringList texts;
};

class NetworkPagesAfterEdits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(pdfreading::toolsMissing()) << "poppler-utils are not installed";
        files->answerNext(QStringLiteral(VARO_SAMPLE_PLAN));
        ASSERT_TRUE(control->ReadNPL());
        control->setAllowEdit(true);
        control->setAllowShowWorkInfo(true);
        // The planner has seen the network once: it is laid out.
        inChartWindow(*control, 双代号, [](QWidget &window) { window.close(); });
    }

    ControlState &state() const { return control->state(); }

    CTaskPtr named(const QString &name) const
    {
        for (const CTaskPtr &task : *state().Tasks)
            if (task->Name == name)
                return task;
        return nullptr;
    }

    void lengthenInTheWorkDialog(const QString &work, const QString &days)
    {
        state().CurrentTask = named(work);
        QTimer::singleShot(0, [days] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr) << "no work dialog";
            auto *duration = dialog->findChild<QLineEdit *>(QStringLiteral("txtPlanTime"));
            duration->setFocus();
            duration->selectAll();
            QTest::keyClicks(duration, days);
            dialog->findChild<QAbstractButton *>(QStringLiteral("Command1_0"))->click();
        });
        control->SetShowWorkInfo();
    }

    void deleteWork(const QString &work)
    {
        const CTaskPtr deleted = named(work);
        state().CurrentTask = deleted;
        state().printSet->mHDT->SelTasks->Clear();
        state().printSet->mHDT->SelTasks->Add(deleted);
        prompt.answerNext(Prompt::AnswerYes);
        control->commands().works().DelTask();
    }

    //! The names of the works the network draws, as a page's text shows them.
    QStringList drawnNames() const
    {
        QStringList names;
        for (const CTaskPtr &work : *state().Tasks)
            if (work->drawNum != 0 && !IsExpanded(*work))
                names.append(pdfreading::withoutSpace(work->Name));
        return names;
    }

    Pages previewed()
    {
        const QString pdf = folder.filePath(u"network.pdf"_qs);
        QFile::remove(pdf);
        const PrintSet &print = *state().printSet;
        Pages pages;
        inPreview(*control, 双代号, [&](FrmPreview &preview) {
            pages.across = print.PnumX;
            pages.down = print.PnumY;
            PrintOutput file(pdf, 72);
            PrintOutput *const previous = PrintOutput::install(&file);
            QTest::mouseClick(preview.Command4(), Qt::LeftButton);
            PrintOutput::install(previous);
            EXPECT_TRUE(file.close());
        });
        for (const QString &text : pdfreading::pageTexts(pdf))
            pages.texts.append(pdfreading::withoutSpace(text));
        return pages;
    }

    //! Rows the window's canvas shows below the last row holding works, scrolled to the bottom.
    double rowsBelowTheLastWork()
    {
        int32_t lastRow = 0;
        for (const CTaskPtr &work : *state().Tasks)
            if (work->drawNum != 0 && !IsExpanded(*work))
                lastRow = std::max(lastRow, work->drawY);
        double below = 0;
        inChartWindow(*control, 双代号, [&](QWidget &shown) {
            auto &window = static_cast<frmDWLT &>(shown);
            QScrollBar &bar = *window.vScroll();
            bar.setValue(bar.maximum());
            const CDWLT &view = *window.mDwlt;
            const double rowPixels = view.RowHeight / ScreenMetrics::current().twipsPerPixelY() * view.PFDSX();
            const double shownRows = (window.canvas()->height() - window.hScroll()->height()) / rowPixels;
            below = bar.value() + shownRows - (lastRow + 1);
            window.close();
        });
        return below;
    }

    ScriptedPrompt prompt;
    std::shared_ptr<ScriptedFileChooser> files = std::make_shared<ScriptedFileChooser>();
    std::unique_ptr<UserControl1> control = placedControl(1000, 600, files);
    QTemporaryDir folder;
};

bool showsAny(const QString &page, const QStringList &words)
{
    return std::ranges::any_of(words, [&](const QString &word) { return page.contains(word); });
}

} // namespace

TEST_F(NetworkPagesAfterEdits, PagesAndCanvasCoverTheDrawing)
{
    lengthenInTheWorkDialog(QStringLiteral("钻孔灌注桩"), QStringLiteral("30"));
    ASSERT_EQ(named(QStringLiteral("钻孔灌注桩"))->PlanTime, 30);
    deleteWork(QStringLiteral("地下室防水"));
    ASSERT_FALSE(named(QStringLiteral("地下室防水")));
    QCoreApplication::processEvents();

    const std::vector<std::pair<const char *, std::function<void()>>> looks {
        {"after the edits", [] {}},
        {"after a fresh layout",
         [this] {
             inChartWindow(*control, 双代号, [](QWidget &window) {
                 static_cast<frmDWLT &>(window).mnu_autoDwlt_Click();
                 window.close();
             });
         }},
        {"saved and opened again",
         [this] {
             QString path = folder.filePath(u"edited.npl"_qs);
             ASSERT_TRUE(SavePlanFile(state(), path));
             ASSERT_TRUE(control->OpenFile(path));
         }},
    };
    for (const auto &[name, look] : looks) {
        SCOPED_TRACE(name);
        look();
        const Pages pages = previewed();
        ASSERT_EQ(pages.texts.size(), pages.across * pages.down);
        const QStringList works = drawnNames();
        // The plan ends on 2028-03-29 now; the remark block says so.
        EXPECT_TRUE(std::ranges::any_of(pages.texts, [](const QString &page) { return page.contains(u"2028-03-29"_qs); }))
            << "no remark block ending with the plan";
        for (int32_t column = 0; column < pages.across; ++column) {
            const QStringList shown = pages.texts.mid(column * pages.down, pages.down);
            EXPECT_TRUE(std::ranges::any_of(shown, [&](const QString &page) {
                return showsAny(page, works) || page.contains(u"总工期"_qs);
            })) << "page column " << column + 1 << " of " << pages.across << " shows no work and no remark block";
        }
        for (int32_t row = 0; row < pages.down; ++row) {
            bool worksShown = false;
            for (int32_t column = 0; column < pages.across; ++column)
                worksShown = worksShown || showsAny(pages.texts[column * pages.down + row], works);
            EXPECT_TRUE(worksShown) << "page row " << row + 1 << " of " << pages.down << " shows no work";
        }
        const double below = rowsBelowTheLastWork();
        EXPECT_GE(below, 0) << "the last row holding works lies below the canvas";
        EXPECT_LE(below, 11) << "rows of empty canvas below the last work";
    }
    // The delete's question and the save's report, and nothing else: no layout failed.
    EXPECT_EQ(prompt.texts().size(), 2) << prompt.texts().join(u'|').toStdString();
}

} // namespace varo
