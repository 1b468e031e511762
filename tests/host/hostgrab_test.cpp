// varohost saves a picture of its window on the sample plan; the same window
// laid out in this process tells where grid rows, bars and rulers must be,
// and opens the double-code network through the layout engine beside it.
#include "hostwindow.h"
#include "testprogram.h"
#include "toolcommand.h"

#include "model/cnodes.h"
#include "model/ctasks.h"
#include "ui/picturebox.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

//! Pixels in \a box of \a picture darker than mid grey.
int darkPixels(const QImage &picture, const QRect &box)
{
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    return dark;
}

class HostGrab : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        // Neither run reads or writes the user's saved properties.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->path()));
        varo::TestProgram host(varo::toolCommand(QStringLiteral(VAROHOST),
                                                 {QStringLiteral(VARO_SAMPLE_PLAN), QStringLiteral("--grab"),
                                                  folder->filePath(QStringLiteral("window.png"))}),
                               {"QT_QPA_PLATFORM=offscreen"});
        ASSERT_TRUE(host.finish()) << host.errors();
        grab = new QImage(folder->filePath(QStringLiteral("window.png")));
    }

    static void TearDownTestSuite()
    {
        delete grab;
        delete folder;
    }

    void SetUp() override
    {
        window.show();
        ASSERT_TRUE(window.openPlan(QStringLiteral(VARO_SAMPLE_PLAN)));
        ASSERT_EQ(grab->size(), window.size());
    }

    //! \a box of \a widget in the window's pixels.
    QRect inWindow(const QWidget &widget, const QRect &box) const
    {
        return QRect(widget.mapTo(&window, box.topLeft()), box.size());
    }

    static QTemporaryDir *folder;
    static QImage *grab;
    HostWindow window;
};

QTemporaryDir *HostGrab::folder = nullptr;
QImage *HostGrab::grab = nullptr;

} // namespace

TEST_F(HostGrab, TheGridShowsTheNamesOfTheFirstWorks)
{
    const varo::TaskGridWidget &grid = window.control().grid();
    const int header = grid.horizontalHeader()->height();
    for (int row = 0; row < 12; ++row) {
        QRect cell = grid.visualRect(grid.model()->index(row, 2));
        cell.translate(0, header);
        EXPECT_GT(darkPixels(*grab, inWindow(grid, cell)), 20) << "grid row " << row + 1;
    }
}

TEST_F(HostGrab, TheBarsLieInTheRowsOfTheirWorks)
{
    const varo::UserControl1 &control = window.control();
    const varo::CHDT &view = *control.gHDT();
    const QImage &canvas = control.canvas().picture();
    int bars = 0;
    for (const varo::CTaskPtr &task : *control.shownTasks()) {
        if (task->HdtRow > 20 || task->PlanTime < 2 || task->childTasks->Count() > 0)
            continue;
        const varo::RECT bar = view.GetTaskRect(*task);
        if (bar.Right >= canvas.width() - 2 || bar.Left < 2)
            continue;
        const QPoint middle((bar.Left + bar.Right) / 2, (bar.Top + bar.Bottom) / 2);
        const QPoint shown = control.canvas().mapTo(&window, middle);
        const QRgb colour = grab->pixel(shown);
        EXPECT_NE(QColor(colour), QColor(Qt::white)) << task->Name.toStdString();
        EXPECT_EQ(colour, canvas.pixel(middle)) << task->Name.toStdString();
        // Half a row above the bar is not the bar.
        const QPoint above = shown - QPoint(0, (bar.Bottom - bar.Top) / 2 + 3);
        EXPECT_NE(grab->pixel(above), colour) << task->Name.toStdString();
        ++bars;
    }
    EXPECT_GE(bars, 8);
}

TEST_F(HostGrab, TheRulerStripCarriesItsLabels)
{
    const varo::PictureBox &ruler = window.control().rulerStrip();
    ASSERT_GT(ruler.height(), 10);
    const QRect strip = inWindow(ruler, ruler.rect());
    EXPECT_GT(darkPixels(*grab, strip), strip.width() / 2);
}

// The engine is loaded by name from the control's folder at run time: the
// host's own build must have put it there, or the view says its layout failed.
TEST_F(HostGrab, TheNetworkViewLaysTheSamplePlanOut)
{
    QAction *network = nullptr;
    for (QAction *action : window.findChildren<QAction *>())
        if (action->text() == QStringLiteral("双代号网络图(&D)"))
            network = action;
    ASSERT_NE(network, nullptr);
    QTimer::singleShot(0, [] {
        QWidget *shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr) << "no network window";
        shown->close();
    });
    network->trigger();
    EXPECT_GT(window.control().gDWLT()->dNodes->Count(), 0);
}
