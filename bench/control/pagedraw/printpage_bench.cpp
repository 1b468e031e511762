// Printed pages of a large bar chart at 600 dpi. Composing one page of a
// 100,000-work chart must stay well under 200 ms; printing every page of a
// 10,000-work chart to PDF must not grow the process by more than 200 MB
// (counter peak_growth_MB).
#include "device/drawobject.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/drawpage.h"
#include "pagedraw/pagepass.h"
#include "pagedraw/pageplan.h"
#include "pagedraw/pagetarget.h"
#include "pagedraw/printpages.h"

#include "generatedplan.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace varo {

namespace {

constexpr double Start = 45292; // 2024-01-01
constexpr int Dpi = 600;

//! A bar chart of \a works works, \a perDay starting each day, on A4 portrait with 1.5 cm margins and a ruler band on every page.
struct Plan
{
    Plan(int works, int perDay)
    {
        view->RulerSet->Ruler(0)->setStartDate(Start);
        view->RulerSet->Ruler(0)->setUnitX(20);
        view->RulerSet->Ruler(0)->setScales(QStringLiteral("天"));
        view->RulerSet->Ruler(0)->setInterval(1);
        view->RulerSet->MainRuler()->setScales(QStringLiteral("月"));
        view->RulerSet->MainRuler()->setInterval(1);
        view->RowHeight = 300;
        view->TimeRulerHeight = 1;
        view->TStyle = 5;
        view->HdFree = QStringLiteral("LOG,NAM,");
        view->Rows = works;
        view->mTasks = tasks;
        view->mCalendar = calendar;
        view->GridsInfo = QStringLiteral("1;");
        view->GridsWidth = QStringLiteral("150;");
        ps.mHDT = view;
        ps.mDWLT = std::make_shared<CDWLT>();
        ps.mSWLT = std::make_shared<CSWLT>();
        ps.mZYT = std::make_shared<CZYT>();
        ps.Flag = 横道图;
        ps.pWcm = 21;
        ps.pHcm = 29.7f;
        ps.bUPcm = ps.bDOWNcm = ps.bLcm = ps.bRcm = 1.5f;
        ps.bTitleCm = 1.5f;
        ps.SetTatal = true;
        ps.bShowTimeScale = true;
        ps.WGJC = 0x0000FF;
        ps.WYBC = 0xFF0000;
        FontType font;
        font.FontName = QStringLiteral("DejaVu Sans");
        font.FontSize = 8;
        ps.setWorkFont(font);
        ps.setTimeFont(font);
        project.StartDate = Start;
        project.pjtime = float(works / perDay + 10);
        project.restTime = project.pjtime;
        tasks->reserve(works);
        shown.reserve(works);
        for (int i = 1; i <= works; ++i)
            addWork(i, perDay);
        pass.mHdt = view;
        pass.SinglePage = true;
        ps.Device = 打印;
        ps.PreviewPFDSX = float(15.0 / (1440.0 / Dpi));
        SetPageLeftDay(ps, project);
        CalcPrintPages(ps, project, 1);
    }

    void addWork(int i, int perDay)
    {
        const CTaskPtr t = flatBarWork(i, perDay);
        t->drwES = t->drwPS;
        t->drwEF = t->drwPF;
        t->HDTGridRow = i;
        tasks->Add(t);
        shown.Add(t);
    }

    //! Page (pass.PageCol, pass.PageRow) whole on \a target.
    void drawPage(PageTarget &target)
    {
        DrawPage(ps, PagePlan{project, *calendar, *tasks, shown}, ChartSettings{}, remarks, pass, target);
    }

    CHDTPtr view = std::make_shared<CHDT>();
    CTasksPtr tasks = std::make_shared<CTasks>();
    CTasks shown;
    std::shared_ptr<CCalendar> calendar = std::make_shared<CCalendar>();
    QStringList remarks = QStringList(23, QString());
    CProject project;
    PrintSet ps;
    PagePass pass;
};

//! A PDF printer at 600 dpi on the plan's paper.
void setUpPrinter(QPrinter &printer, const Plan &plan, const QString &path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(Dpi);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(plan.ps.pWcm * 10, plan.ps.pHcm * 10), QPageSize::Millimeter));
}

//! Kilobytes of a "Vm..." line of the process's status.
double statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble();
    return 0;
}

void OnePrintedPageOf100000Works(benchmark::State &state)
{
    Plan plan(100'000, 20);
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, plan, folder.filePath(QStringLiteral("page.pdf")));
    gfx::PainterSurface surface(&printer);
    DrawObject page(&surface);
    PageTarget target{page, nullptr, {printer.width(), printer.height()}, true, 1440.0 / Dpi, 1440.0 / Dpi};
    // A page in the middle of the plan, right of the table.
    plan.pass.PageCol = int16_t(std::min(1, plan.ps.PnumX - 1));
    plan.pass.PageRow = int16_t(plan.ps.PnumY / 2);
    for (auto _ : state) {
        plan.drawPage(target);
        state.PauseTiming();
        printer.newPage();
        state.ResumeTiming();
    }
    state.counters["pages"] = double(plan.ps.PnumX) * plan.ps.PnumY;
}

void EveryPageOf10000WorksToPdf(benchmark::State &state)
{
    for (auto _ : state) {
        // Five months of works: three page columns, some seven hundred pages.
        Plan plan(10'000, 70);
        QTemporaryDir folder;
        // The peak from here on: the process's high-water mark is reset to what it holds now.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        const double before = statusKb("VmRSS:");
        {
            QPrinter printer(QPrinter::HighResolution);
            setUpPrinter(printer, plan, folder.filePath(QStringLiteral("all.pdf")));
            gfx::PainterSurface surface(&printer);
            DrawObject page(&surface);
            PageTarget target{page, nullptr, {printer.width(), printer.height()}, true, 1440.0 / Dpi, 1440.0 / Dpi};
            for (int16_t r = 0; r < plan.ps.PnumY; ++r) {
                for (int16_t c = 0; c < plan.ps.PnumX; ++c) {
                    if (r + c > 0)
                        printer.newPage();
                    plan.pass.PageCol = c;
                    plan.pass.PageRow = r;
                    plan.drawPage(target);
                }
            }
        }
        state.counters["pages"] = double(plan.ps.PnumX) * plan.ps.PnumY;
        state.counters["peak_growth_MB"] = (statusKb("VmHWM:") - before) / 1024;
    }
}

BENCHMARK(OnePrintedPageOf100000Works)->Unit(benchmark::kMillisecond);
BENCHMARK(EveryPageOf10000WorksToPdf)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

} // namespace varo
