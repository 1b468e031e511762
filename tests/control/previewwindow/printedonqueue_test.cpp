// The sample plan's four charts printed with "全部打印" on a real print queue
// (a private CUPS server with the CUPS-PDF driver, tests/support/print-server):
// every job is one page, and each holds the text and page number of the
// preview's page, which the preview's own file output writes; a queue that
// refuses the jobs is told once, and the run stops there.
#include "controlfixture.h"
#include "pdfreading.h"
#include "pdfstrokes.h"
#include "previewopening.h"
#include "privateprintserver.h"
#include "qstringprinter.h"
#include "scriptedfilechooser.h"
#include "scriptedprompt.h"

#include "device/printerpagemetrics.h"
#include "device/printset.h"
#include "model/ctasks.h"
#include "previewwindow/frmpreview.h"
#include "previewwindow/pagegridlayout.h"
#include "shell/usercontrol1.h"
#include "state/controlstate.h"
#include "ui/picturebox.h"
#include "ui/printoutput.h"
#include "ui/systemprinterinfo.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <gtest/gtest.h>

namespace varo {

namespace {

using pdfreading::withoutSpace;

/*!
 * What a page says that a reader can tell apart, however a reader groups
 * its letters into words: which of the works' \a names it shows, and its
 * dates and month labels.
 */
QSet<QString> namesAndDates(const QString &page, const QStringList &names)
{
    const QString text = withoutSpace(page);
    QSet<QString> found;
    for (const QString &name : names)
        if (text.contains(name))
            found.insert(name);
    static const QRegularExpression dates(u"\\d{4}-\\d{2}-\\d{2}|\\d{4}年\\d{1,2}月"_qs);
    for (const QRegularExpressionMatch &date : dates.globalMatch(text))
        found.insert(date.captured());
    return found;
}

//! The words of \a a that \b lacks, for a message.
std::string lackedBy(const QSet<QString> &a, const QSet<QString> &b)
{
    QStringList lacked = QSet<QString>(a).subtract(b).values();
    lacked.sort();
    return lacked.join(u' ').toStdString();
}

/*!
 * The words of a page's remark block that another word of the page
 * covers, each with the word over it, for a message; empty when every one
 * can be read.
 */
std::string wordsOverlappingTheRemarks(const QList<pdfreading::Word> &words)
{
    static const QRegularExpression remark(u"^(总工期|起始时间|结束时间|\\d+天|\\d{4}-\\d{2}-\\d{2})$"_qs);
    QStringList covered;
    for (const pdfreading::Word &mine : words) {
        if (!remark.match(mine.text).hasMatch())
            continue;
        // Words of one line may touch at their ends.
        const QRectF inner = mine.box.adjusted(0.5, 0.5, -0.5, -0.5);
        for (const pdfreading::Word &other : words)
            if (&other != &mine && inner.intersects(other.box))
                covered.append(mine.text + u" under "_qs + other.text);
    }
    return covered.join(u", "_qs).toStdString();
}

/*!
 * The sample plan in a control that prints on the system's printers, which
 * are the private server's queue while the test runs.
 */
class PrintedOnQueue : public ::testing::TestWithParam<std::tuple<DrawType, int16_t>>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.error().isEmpty()) << server.error().toStdString();
        ASSERT_FALSE(pdfreading::toolsMissing()) << "poppler-utils (pdfinfo, pdftotext) are not installed";
        ASSERT_EQ(PrinterInfo::current().defaultPrinterName(), u"PDF"_qs) << "the private queue is not the default printer";
        control->resize(1000, 600);
        QString sample = QStringLiteral(VARO_SAMPLE_PLAN);
        ASSERT_TRUE(control->OpenFile(sample));
    }
    void TearDown() override { PrinterInfo::install(previousPrinters); }

    PrintSet &print() const { return *control->state().printSet; }

    //! Turns the page set-up's paper as \a orientation says (1 portrait, 2 landscape), as the page set-up's OK does.
    void turnPaper(int16_t orientation)
    {
        print().setOrientation(orientation);
        ReadPrinterPageMetrics(print());
    }

    //! Opens the preview of \a kind as the user does, from the bar chart or the chart's window, and runs \a act in it.
    void inPreview(DrawType kind, const std::function<void(FrmPreview &)> &act) { varo::inPreview(*control, kind, act); }

    //! Makes the chart narrower with the preview's button until a few dozen pages print.
    void narrowToAFewDozenPages(FrmPreview &preview)
    {
        for (int press = 0; press < 12 && print().PnumX > 2 && print().PnumX * print().PnumY > 24; ++press)
            QTest::mouseClick(preview.Command2(1), Qt::LeftButton);
    }

    //! The resolution the queue prints the set-up's paper at.
    int queueDpi() const
    {
        const std::optional<PrinterInfo::PageMetrics> metrics = printers.pageMetrics(print().PaperSize, print().Orientation());
        EXPECT_TRUE(metrics) << "the queue has not the set-up's paper";
        return metrics ? metrics->dpiX : 600;
    }

    /*!
     * "全部打印" in \a preview: to the printers, or into \a pdf (the
     * preview's file output, at \a dpi) when one is named.
     */
    void printAll(FrmPreview &preview, const QString &pdf = QString(), int dpi = 600)
    {
        std::optional<PrintOutput> file;
        if (!pdf.isEmpty())
            file.emplace(pdf, dpi);
        PrintOutput *const previous = PrintOutput::install(file ? &*file : nullptr);
        QTest::mouseClick(preview.Command4(), Qt::LeftButton);
        PrintOutput::install(previous);
        if (file) {
            EXPECT_TRUE(file->close());
        }
    }

    /*!
     * The names of the works \a kind draws, as a page's text shows them: the
     * single-code network leaves out the works of collapsed summaries, as on
     * the screen; the tree draws every work.
     */
    QStringList drawnNames(DrawType kind) const
    {
        const CTasksPtr drawn = kind == 单代号 ? control->shownTasks() : control->state().Tasks;
        QStringList names;
        for (int32_t i = 1; i <= drawn->Count(); ++i)
            names.append(drawn->Item(i)->Name.simplified().remove(u' '));
        return names;
    }

    PrivatePrintServer server;
    SystemPrinterInfo printers;
    const PrinterInfo *previousPrinters = PrinterInfo::install(&printers);
    ScriptedPrompt prompt;
    std::unique_ptr<UserControl1> control =
        std::make_unique<UserControl1>(nullptr, std::make_shared<ScriptedFileChooser>());
    QTemporaryDir folder;
};

// Every page of the grid is a job of its own, down each page column first,
// and is the preview's page. The preview's file output at the queue's own
// resolution writes the text of every job, page for page. At another
// resolution (the file output's own) the pages show the same works and
// dates, most of them: other text metrics break a few long names along the
// network's arrows elsewhere, and a page may clip a name or two more or less
// at its edges and under its rulers; all pages together carry nearly every
// name and date either carries. The chart is first made narrower with the
// preview's button, so that a few dozen pages print.
TEST_P(PrintedOnQueue, EveryJobIsThePreviewsPage)
{
    const auto [kind, orientation] = GetParam();
    turnPaper(orientation);
    const QString atQueueDpi = folder.filePath(u"queue-dpi.pdf"_qs);
    const QString atOwnDpi = folder.filePath(u"own-dpi.pdf"_qs);
    int32_t across = 0;
    int32_t down = 0;
    inPreview(kind, [&](FrmPreview &preview) {
        narrowToAFewDozenPages(preview);
        across = print().PnumX;
        down = print().PnumY;
        printAll(preview, atQueueDpi, queueDpi());
        printAll(preview, atOwnDpi);
        printAll(preview);
    });
    EXPECT_TRUE(prompt.texts().isEmpty()) << prompt.texts().join(u'|').toStdString();
    ASSERT_GT(across * down, 1);
    const QStringList samePages = pdfreading::pageTexts(atQueueDpi);
    const QStringList previewPages = pdfreading::pageTexts(atOwnDpi);
    const QStringList jobs = server.jobDocuments();
    ASSERT_EQ(samePages.size(), across * down);
    ASSERT_EQ(previewPages.size(), across * down);
    ASSERT_EQ(jobs.size(), across * down) << "a job for every page";
    const QStringList names = drawnNames(kind);
    QSet<QString> allPrinted;
    QSet<QString> allPreviewed;
    for (int k = 0; k < jobs.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "job " << k + 1 << " of " << across << " x " << down);
        ASSERT_EQ(pdfreading::pdfPages(jobs[k]), 1);
        const QString printed = pdfreading::pageText(jobs[k], 1);
        const int32_t column = k / down;
        const int32_t row = k % down;
        EXPECT_EQ(pdfreading::printedPageNumber(printed), row * across + column + 1) << printed.toStdString();
        EXPECT_EQ(withoutSpace(printed), withoutSpace(samePages[k]));
        const QSet<QString> printedWords = namesAndDates(printed, names);
        const QSet<QString> previewWords = namesAndDates(previewPages[k], names);
        const qsizetype shared = QSet<QString>(printedWords).intersect(previewWords).size();
        const qsizetype either = QSet<QString>(printedWords).unite(previewWords).size();
        EXPECT_TRUE(either - shared <= 3 || shared >= 0.8 * double(either))
            << "printed only: " << lackedBy(printedWords, previewWords)
            << "\npreview only: " << lackedBy(previewWords, printedWords);
        allPrinted.unite(printedWords);
        allPreviewed.unite(previewWords);
    }
    // A node or a box holds its work's whole name: every work the chart draws
    // is on a page, the network's without the works of collapsed summaries.
    if (kind == 单代号 || kind == 画WBS树) {
        EXPECT_EQ(lackedBy(QSet<QString>(names.begin(), names.end()), allPrinted), std::string());
    }
    const qsizetype differing = QSet<QString>(allPrinted).unite(allPreviewed).size() -
                                QSet<QString>(allPrinted).intersect(allPreviewed).size();
    EXPECT_LE(differing, std::max<qsizetype>(5, allPreviewed.size() / 50))
        << "on no printed page: " << lackedBy(allPreviewed, allPrinted)
        << "\non no page of the preview: " << lackedBy(allPrinted, allPreviewed);
}

//! The single-code network and the WBS tree, whose nodes and boxes each hold their work's whole name.
class WholeDrawingOnQueue : public PrintedOnQueue
{
};

// The network or the tree at its own print scale: every work it draws is
// on one of the preview's pages (the network leaves out the works of
// collapsed summaries, as on the screen), and the last page column and row
// show some of it.
TEST_P(WholeDrawingOnQueue, EveryDrawnWorkIsOnAPage)
{
    const auto [kind, orientation] = GetParam();
    turnPaper(orientation);
    const QString pdf = folder.filePath(u"whole.pdf"_qs);
    int32_t across = 0;
    int32_t down = 0;
    inPreview(kind, [&](FrmPreview &preview) {
        across = print().PnumX;
        down = print().PnumY;
        printAll(preview, pdf);
    });
    const QStringList names = drawnNames(kind);
    const QStringList pages = pdfreading::pageTexts(pdf);
    ASSERT_EQ(pages.size(), across * down);
    // The pages come down each page column first.
    QSet<QString> onPages;
    QSet<QString> lastColumn;
    QSet<QString> lastRow;
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const QSet<QString> words = namesAndDates(pages[k], names);
        onPages.unite(words);
        if (k / down == across - 1)
            lastColumn.unite(words);
        if (k % down == down - 1)
            lastRow.unite(words);
    }
    EXPECT_EQ(lackedBy(QSet<QString>(names.begin(), names.end()), onPages), std::string());
    EXPECT_FALSE(lastColumn.isEmpty()) << "no work on the last page column";
    EXPECT_FALSE(lastRow.isEmpty()) << "no work on the last page row";
}

//! The double-code network, which draws its ruler strips and remark block on its pages.
class NetworkOnQueue : public PrintedOnQueue
{
};

/*!
 * The sample's double-code network at its own print scale, as the queue
 * prints it: the page columns end with the plan, whose last day,
 * 2028-03-22, the last column's ruler shows beside the last works; every
 * page row shows works, not ruler strips alone; and the remark block's
 * words (总工期, 起始时间, 结束时间 and their values) lie clear of every
 * other word on their page, the ruler's days and months included.
 */
TEST_P(NetworkOnQueue, PagesEndWithThePlanAndTheRemarksAreReadable)
{
    turnPaper(std::get<1>(GetParam()));
    int32_t across = 0;
    int32_t down = 0;
    inPreview(双代号, [&](FrmPreview &preview) {
        across = print().PnumX;
        down = print().PnumY;
        printAll(preview);
    });
    const QStringList jobs = server.jobDocuments();
    ASSERT_EQ(jobs.size(), across * down);
    const QStringList names = drawnNames(双代号);
    QString lastColumn;
    std::vector<QSet<QString>> rows(static_cast<size_t>(down));
    int remarkPages = 0;
    for (int k = 0; k < jobs.size(); ++k) {
        const QString text = pdfreading::pageText(jobs[k], 1);
        rows[size_t(k % down)].unite(namesAndDates(text, names));
        if (k / down == across - 1)
            lastColumn += text;
        if (withoutSpace(text).contains(u"总工期"_qs)) {
            ++remarkPages;
            const QList<pdfreading::Word> words = pdfreading::pageWords(jobs[k], 1);
            for (const QString &label : {u"总工期"_qs, u"起始时间"_qs, u"结束时间"_qs})
                EXPECT_TRUE(std::ranges::any_of(words, [&](const pdfreading::Word &word) { return word.text == label; }))
                    << label.toStdString() << " is no word of job " << k + 1;
            EXPECT_EQ(wordsOverlappingTheRemarks(words), std::string()) << "job " << k + 1;
        }
    }
    EXPECT_EQ(remarkPages, 1);
    const QStringList lastWords = lastColumn.split(QRegularExpression(u"\\s+"_qs), Qt::SkipEmptyParts);
    EXPECT_TRUE(lastWords.contains(u"2028年3月"_qs) && lastWords.contains(u"22"_qs)) << lastColumn.toStdString();
    EXPECT_FALSE(lastWords.contains(u"2028年4月"_qs)) << "a page column past the plan's end";
    EXPECT_TRUE(std::ranges::any_of(names, [&](const QString &name) { return withoutSpace(lastColumn).contains(name); }))
        << "no work on the last page column: " << lastColumn.toStdString();
    for (size_t r = 0; r < rows.size(); ++r)
        EXPECT_TRUE(std::ranges::any_of(rows[r], [&](const QString &word) { return names.contains(word); }))
            << "page row " << r + 1 << " shows no work";
}

//! The double-code network and the bar chart, whose dummy works and row separators are dashed.
class PensOnPaper : public PrintedOnQueue
{
};

//! A stroke's width and dashes in hundredths of a millimetre, as two resolutions are compared.
QList<int> inHundredthsOfMm(const pdfstrokes::Stroke &stroke)
{
    const auto mm = [](double points) { return int(std::lround(points * 2540 / 72)); };
    QList<int> sizes{mm(stroke.width)};
    for (const double dash : stroke.dashes)
        sizes.append(mm(dash));
    return sizes;
}

std::string sizesText(const QSet<QList<int>> &sizes)
{
    std::string text;
    for (const QList<int> &size : sizes) {
        text += " [";
        for (const int hundredths : size)
            text += ' ' + std::to_string(hundredths);
        text += " ]";
    }
    return text;
}

/*!
 * The chart printed with "全部打印" into the preview's file output at 150
 * and at 1200 dpi and on the queue at its own resolution: every line a
 * reader draws is at least 0.25 pt wide and every dash and gap at least
 * 1 pt long in page space (a thin line and a dummy work's dashes as on the
 * screen's paper, not a device dot), and the dashed pens are the same in
 * millimetres at every resolution.
 */
TEST_P(PensOnPaper, PrintAsWideAndAsDashedAtEveryResolution)
{
    const auto [kind, orientation] = GetParam();
    turnPaper(orientation);
    std::map<int, QStringList> documents;
    for (const int dpi : {150, 1200})
        documents[dpi].append(folder.filePath(u"pens-%1.pdf"_qs.arg(dpi)));
    inPreview(kind, [&](FrmPreview &preview) {
        narrowToAFewDozenPages(preview);
        for (const int dpi : {150, 1200})
            printAll(preview, documents[dpi].first(), dpi);
        printAll(preview);
    });
    const QStringList jobs = server.jobDocuments();
    ASSERT_FALSE(jobs.isEmpty()) << "no job on the queue";
    documents[queueDpi()] += jobs;
    std::map<int, QSet<QList<int>>> dashedPens;
    for (const auto &[dpi, files] : documents) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        double thinnest = 1e9;
        double shortest = 1e9;
        for (const QString &document : files) {
            const QList<QList<pdfstrokes::Stroke>> pages = pdfstrokes::pageStrokes(document);
            ASSERT_FALSE(pages.isEmpty()) << "no page read in " << document.toStdString();
            for (const QList<pdfstrokes::Stroke> &page : pages) {
                for (const pdfstrokes::Stroke &stroke : page) {
                    thinnest = std::min(thinnest, stroke.width);
                    for (const double dash : stroke.dashes)
                        shortest = std::min(shortest, dash);
                    if (!stroke.dashes.isEmpty())
                        dashedPens[dpi].insert(inHundredthsOfMm(stroke));
                }
            }
        }
        EXPECT_GE(thinnest, 0.25) << "points, the thinnest line";
        EXPECT_GE(shortest, 1.0) << "points, the shortest dash or gap";
    }
    EXPECT_FALSE(dashedPens[150].isEmpty()) << "no dashed line printed";
    for (const auto &[dpi, pens] : dashedPens)
        EXPECT_EQ(pens, dashedPens[150]) << "widths and dashes, 0.01 mm, at 150 dpi:" << sizesText(dashedPens[150])
                                         << "\nat " << dpi << " dpi:" << sizesText(pens);
}

//! The double-code network, whose dummy works are dashed lines drawn with the works' pens.
class DummyWorksOnQueue : public PrintedOnQueue
{
};

//! A dashed line of a page seen across it: its colour and how thick its parallel strokes lie together, in points.
struct DashedBand
{
    QList<double> color;
    double thickness = 0;
};

/*!
 * The horizontal and vertical dashed lines of \a page, each as thick as the
 * strokes of one colour and width over the same stretch lie together across it.
 */
QList<DashedBand> dashedBands(const QList<pdfstrokes::Stroke> &page)
{
    struct Pieces
    {
        QList<double> color;
        double width = 0;
        QList<double> across;
    };
    std::map<QString, Pieces> lines;
    for (const pdfstrokes::Stroke &stroke : page) {
        if (stroke.dashes.isEmpty())
            continue;
        for (const QLineF &piece : stroke.segments) {
            const bool flat = std::abs(piece.dy()) < 0.01;
            if (flat == (std::abs(piece.dx()) < 0.01))
                continue;
            const double from = flat ? std::min(piece.x1(), piece.x2()) : std::min(piece.y1(), piece.y2());
            const double to = flat ? std::max(piece.x1(), piece.x2()) : std::max(piece.y1(), piece.y2());
            QString key = u"%1 %2 %3 %4"_qs.arg(flat).arg(stroke.width, 0, 'f', 3).arg(from, 0, 'f', 2).arg(to, 0, 'f', 2);
            for (const double part : stroke.color)
                key += u' ' + QString::number(part, 'f', 3);
            Pieces &pieces = lines[key];
            pieces.color = stroke.color;
            pieces.width = stroke.width;
            pieces.across.append(flat ? piece.y1() : piece.x1());
        }
    }
    QList<DashedBand> bands;
    for (auto &[key, pieces] : lines) {
        std::sort(pieces.across.begin(), pieces.across.end());
        double first = pieces.across.front();
        for (qsizetype i = 1; i <= pieces.across.size(); ++i) {
            // Strokes of one line lie at most a pen's width apart; the next line is rows away.
            if (i < pieces.across.size() && pieces.across[i] - pieces.across[i - 1] <= pieces.width)
                continue;
            bands.append({pieces.color, pieces.across[i - 1] - first + pieces.width});
            if (i < pieces.across.size())
                first = pieces.across[i];
        }
    }
    return bands;
}

//! A system colour as red, green and blue from 0 to 1.
QList<double> rgbOf(int32_t color)
{
    return {(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, ((color >> 16) & 0xFF) / 255.0};
}

bool sameColor(const QList<double> &a, const QList<double> &b)
{
    for (qsizetype i = 0; i < 3; ++i)
        if (std::abs(a.value(i) - b.value(i)) > 0.01)
            return false;
    return true;
}

/*!
 * The network printed on the queue: every dummy work's dashed line is as
 * thick, within a printer's dot, as a solid line of its colour, the pen of
 * the works it stands between, however many strokes draw it at the
 * printer's resolution.
 */
TEST_P(DummyWorksOnQueue, DummyWorksAreAsThickAsTheWorksOfTheirPen)
{
    const auto [kind, orientation] = GetParam();
    turnPaper(orientation);
    inPreview(kind, [&](FrmPreview &preview) {
        narrowToAFewDozenPages(preview);
        printAll(preview);
    });
    const QStringList jobs = server.jobDocuments();
    ASSERT_FALSE(jobs.isEmpty()) << "no job on the queue";
    const double dot = 72.0 / queueDpi();
    const QList<QList<double>> workColors{rgbOf(print().WGJC), rgbOf(print().WYBC)};
    int dummies = 0;
    int thicker = 0;
    std::string first;
    for (const QString &job : jobs) {
        for (const QList<pdfstrokes::Stroke> &page : pdfstrokes::pageStrokes(job)) {
            for (const DashedBand &band : dashedBands(page)) {
                if (!std::any_of(workColors.begin(), workColors.end(),
                                 [&band](const QList<double> &c) { return sameColor(c, band.color); }))
                    continue;
                ++dummies;
                double nearest = 1e9;
                for (const pdfstrokes::Stroke &stroke : page)
                    if (stroke.dashes.isEmpty() && sameColor(stroke.color, band.color)
                        && std::abs(stroke.width - band.thickness) < std::abs(nearest - band.thickness))
                        nearest = stroke.width;
                if (std::abs(nearest - band.thickness) > dot && thicker++ == 0)
                    first = testing::PrintToString(band.thickness) + " pt, the nearest work line "
                        + testing::PrintToString(nearest) + " pt, in " + job.toStdString();
            }
        }
    }
    EXPECT_GT(dummies, 0) << "no dummy work printed";
    EXPECT_EQ(thicker, 0) << "dummy works of another thickness than the works of their pen, the first " << first;
}

std::string chartAndOrientation(const ::testing::TestParamInfo<std::tuple<DrawType, int16_t>> &info)
{
    const DrawType kind = std::get<0>(info.param);
    const std::string chart = kind == 横道图 ? "BarChart" : kind == 双代号 ? "DoubleCode" : kind == 单代号 ? "SingleCode" : "WbsTree";
    return chart + (std::get<1>(info.param) == 1 ? "Portrait" : "Landscape");
}

INSTANTIATE_TEST_SUITE_P(, PrintedOnQueue,
                         ::testing::Combine(::testing::Values(横道图, 双代号, 单代号, 画WBS树),
                                            ::testing::Values(int16_t(1), int16_t(2))),
                         chartAndOrientation);

INSTANTIATE_TEST_SUITE_P(, NetworkOnQueue, ::testing::Combine(::testing::Values(双代号), ::testing::Values(int16_t(1), int16_t(2))),
                         chartAndOrientation);

INSTANTIATE_TEST_SUITE_P(, PensOnPaper, ::testing::Combine(::testing::Values(横道图, 双代号), ::testing::Values(int16_t(1))),
                         chartAndOrientation);

INSTANTIATE_TEST_SUITE_P(, DummyWorksOnQueue, ::testing::Combine(::testing::Values(双代号), ::testing::Values(int16_t(1))),
                         chartAndOrientation);

INSTANTIATE_TEST_SUITE_P(, WholeDrawingOnQueue,
                         ::testing::Combine(::testing::Values(单代号, 画WBS树), ::testing::Values(int16_t(1), int16_t(2))),
                         chartAndOrientation);

using PrintingQueue = PrintedOnQueue;

// The page model takes the queue's paper as its printed pages are laid out:
// the printable area of the printer's driver (the whole A4 sheet for
// CUPS-PDF), with no unprintable edge, in both orientations.
TEST_F(PrintingQueue, LendsThePrintableAreaItsPagesHave)
{
    for (const int16_t orientation : {int16_t(1), int16_t(2)}) {
        SCOPED_TRACE(orientation);
        print().PaperSize = 9;
        turnPaper(orientation);
        EXPECT_EQ(std::pair(print().PrintMarginX, print().PrintMarginY), std::pair(0.0f, 0.0f));
        EXPECT_EQ(std::pair(print().pWcm, print().pHcm), orientation == 1 ? std::pair(21.0f, 29.7f) : std::pair(29.7f, 21.0f));
    }
}

using RefusingQueue = PrintedOnQueue;

// A queue that refuses the jobs: "全部打印" says so once, naming the first
// page, and sends no more; "打印本页" the same for its page.
TEST_F(RefusingQueue, IsToldOnceAndTheRunStops)
{
    ASSERT_TRUE(server.rejectJobs());
    inPreview(横道图, [&](FrmPreview &preview) {
        // A thumbnail pressed shows its page alone, which "打印本页" prints.
        QTest::qWait(100);
        const PageGridLayout &grid = preview.navigation().grid();
        const QPoint first = QRect(grid.corner(0, 0), QSize(grid.ThumbW, grid.ThumbH)).center();
        sendMouse(*preview.pageArea(), QEvent::MouseMove, first.x(), first.y());
        sendMouse(*preview.pageArea(), QEvent::MouseButtonPress, first.x(), first.y());
        sendMouse(*preview.pageArea(), QEvent::MouseButtonRelease, first.x(), first.y());
        ASSERT_TRUE(preview.Command3()->isEnabled());
        QTest::mouseClick(preview.Command3(), Qt::LeftButton);
        EXPECT_EQ(prompt.texts().size(), 1) << prompt.texts().join(u'|').toStdString();
        EXPECT_TRUE(prompt.texts().value(0).startsWith(u"打印失败：第1页"_qs)) << prompt.texts().join(u'|').toStdString();
        printAll(preview);
        EXPECT_EQ(prompt.texts().size(), 2) << prompt.texts().join(u'|').toStdString();
        EXPECT_TRUE(prompt.texts().value(1).startsWith(u"打印失败：第1页"_qs)) << prompt.texts().join(u'|').toStdString();
    });
    EXPECT_TRUE(server.jobDocuments().isEmpty());
}

} // namespace

} // namespace varo
