// Printed pages, looked at through the PDF files they make (poppler-utils).
#include "fakeprinters.h"
#include "filesizelimit.h"
#include "nonregularfile.h"
#include "qstringprinter.h"
#include "testprogram.h"
#include "toolcommand.h"

#include "ui/currentprinter.h"
#include "ui/printerpage.h"
#include "ui/printoutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varo {

namespace {

// What \a tool printed; none when it failed.
std::optional<QString> run(const QString &tool, const QStringList &arguments)
{
    TestProgram program(toolCommand(tool, arguments));
    if (!program.finish())
        return std::nullopt;
    return QString::fromStdString(program.output());
}

int pageCount(const QString &pdf)
{
    const auto match = QRegularExpression(u"Pages:\\s+(\\d+)"_qs).match(run(u"pdfinfo"_qs, {pdf}).value_or(QString()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Width and height of page \a page in points, rounded.
QSize pageSizePoints(const QString &pdf, int page)
{
    const QString n = QString::number(page);
    const QString info = run(u"pdfinfo"_qs, {u"-f"_qs, n, u"-l"_qs, n, pdf}).value_or(QString());
    const auto match = QRegularExpression(u"Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+) pts"_qs.arg(page)).match(info);
    if (!match.hasMatch())
        return {};
    return QSize(qRound(match.captured(1).toDouble()), qRound(match.captured(2).toDouble()));
}

PrinterSetting paper(int16_t code, int16_t orientation = 1, QSizeF customTwips = {})
{
    return PrinterSetting{QString(), code, orientation, customTwips};
}

const QString NoPrinter = u"不能打印!\r您还没有安装打印机.\r请安装打印机"_qs;
const QString BadPaper = u"纸张设置有误。"_qs;

} // namespace

// Without a printer, or with one the print system does not know, a page is
// refused with the message and nothing is drawn.
TEST(PrinterPage, RefusesWithoutAPrinter)
{
    PrintOutput printers;
    QString error;
    EXPECT_FALSE(PrinterPage::open(printers, paper(9), error));
    EXPECT_EQ(error, NoPrinter);

    FakePrinters installed({{u"Nowhere 9"_qs, {{u"A4"_qs, 9, {11906, 16838}}}}});
    error.clear();
    PrinterSetting unknown = paper(9);
    unknown.name = u"Nowhere 9"_qs;
    EXPECT_FALSE(PrinterPage::open(printers, unknown, error));
    EXPECT_EQ(error, NoPrinter);
}

// Each page is the paper asked, turned as asked, at 600 dots per inch, one
// after another in the one file; the printable area is the whole PDF page.
TEST(PrinterPage, PdfPagesOfThePapersAsked)
{
    struct Case
    {
        PrinterSetting setting;
        QSize points;
    };
    const Case cases[] = {
        {paper(9), {595, 842}},
        {paper(8, 2), {1191, 842}},
        {paper(1), {612, 792}},
        {paper(256, 2, {10000, 20000}), {1000, 500}},
        {paper(1003), {2384, 3370}},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"pages.pdf"_qs);
    {
        PrintOutput pdf(path, 600);
        for (const Case &c : cases) {
            QString error;
            const auto page = PrinterPage::open(pdf, c.setting, error);
            ASSERT_TRUE(page) << error.toStdString();
            EXPECT_DOUBLE_EQ(page->twipsPerPixelX(), 2.4);
            EXPECT_DOUBLE_EQ(page->twipsPerPixelY(), 2.4);
            EXPECT_EQ(page->unprintableOffset(), QPoint(0, 0));
            EXPECT_NEAR(page->scale().width(), c.points.width() * 600 / 72.0, 1.5) << c.setting.paperCode;
            EXPECT_NEAR(page->scale().height(), c.points.height() * 600 / 72.0, 1.5) << c.setting.paperCode;
            page->EndDoc();
        }
        EXPECT_TRUE(pdf.close());
    }
    ASSERT_EQ(pageCount(path), int(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(pageSizePoints(path, int(i) + 1), cases[i].points) << i + 1;
}

// A PDF file whose bytes never reach the disk (a disk that is full) is not
// a printed file: closing the output says so, and the file printed before
// under that name stays as it was, with nothing beside it.
TEST(PrinterPage, AFileThatCannotBeWrittenWholeIsNotPrinted)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(u"full.pdf"_qs);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("%PDF printed before");
    old.close();
    {
        PrintOutput pdf(target, 96);
        const FileSizeLimit full(100);
        QString error;
        auto page = PrinterPage::open(pdf, paper(9), error);
        ASSERT_TRUE(page) << error.toStdString();
        page->obj().Line(10, 10, 200, 200);
        EXPECT_TRUE(page->EndDoc()) << "a PDF page is written when the file is closed";
        EXPECT_FALSE(pdf.close());
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("%PDF printed before"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"full.pdf"_qs});
}

// A PDF file named by what is no regular file (a device, a folder, a
// socket) is refused before anything opens it, and that stays as it was.
TEST(PrinterPage, ATargetThatIsNoRegularFileIsRefused)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"folder.pdf"_qs);
    const QString socket = dir.filePath(u"socket.pdf"_qs);
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(makeUnixSocket(socket));
    for (const QString &target : {folder, socket, u"/dev/full"_qs}) {
        const bool wasFolder = QFileInfo(target).isDir();
        PrintOutput pdf(target, 96);
        QString error;
        EXPECT_FALSE(PrinterPage::open(pdf, paper(9), error)) << target.toStdString();
        EXPECT_EQ(error, target + u" 不是普通文件，没有保存。"_qs);
        EXPECT_TRUE(pdf.close());
        EXPECT_FALSE(QFileInfo(target).isFile());
        EXPECT_EQ(QFileInfo(target).isDir(), wasFolder);
    }
}

// A rectangle drawn at printer pixels lands there: (600, 600)-(1200, 900) at
// 600 dpi is one inch in and half an inch high. The page before it in the
// file left a clip selected elsewhere, which ended with its page.
TEST(PrinterPage, DrawsAtPrinterPixels)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"drawn.pdf"_qs);
    {
        PrintOutput pdf(path);
        QString error;
        {
            const auto before = PrinterPage::open(pdf, paper(9), error);
            ASSERT_TRUE(before);
            before->obj().hdc()->selectClip(QRect(0, 0, 10, 10));
        }
        const auto page = PrinterPage::open(pdf, paper(9), error);
        ASSERT_TRUE(page);
        gfx::Surface &surface = *page->obj().hdc();
        surface.setPen(gfx::Pen{gfx::PS_NULL, 0, 0});
        surface.setBrush(gfx::Brush{gfx::BS_SOLID, 0, 0});
        surface.rectangle(600, 600, 1200, 900);
    }
    ASSERT_TRUE(run(u"pdftoppm"_qs, {u"-r"_qs, u"100"_qs, u"-png"_qs, u"-f"_qs, u"2"_qs, path, dir.filePath(u"drawn"_qs)}));
    const QImage raster(dir.filePath(u"drawn-2.png"_qs));
    ASSERT_FALSE(raster.isNull());
    auto black = [&raster](int x, int y) { return qGray(raster.pixel(x, y)) < 64; };
    EXPECT_TRUE(black(105, 105));
    EXPECT_TRUE(black(195, 145));
    EXPECT_FALSE(black(95, 125));
    EXPECT_FALSE(black(205, 125));
    EXPECT_FALSE(black(150, 95));
    EXPECT_FALSE(black(150, 155));
}

// A paper of no size, of no whole pixel or with no number of ours is refused
// before anything is drawn; the file holds only the pages printed, and once
// closed takes no more.
TEST(PrinterPage, RefusesPapersWithoutAPrintableArea)
{
    const PrinterSetting refused[] = {
        paper(256, 1, {0, 5000}),  paper(256, 1, {-100, 5000}), paper(256, 2, {5000, -1}),
        paper(256, 1, {1, 1}),     paper(256, 1, {}),           paper(0),
        paper(999),                paper(2000),
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"refused.pdf"_qs);
    PrintOutput pdf(path);
    QString error;
    for (const PrinterSetting &setting : refused) {
        error.clear();
        EXPECT_FALSE(PrinterPage::open(pdf, setting, error)) << setting.paperCode;
        EXPECT_EQ(error, BadPaper) << setting.paperCode;
    }
    ASSERT_TRUE(PrinterPage::open(pdf, paper(9), error));
    EXPECT_FALSE(PrinterPage::open(pdf, paper(256, 1, {0, 0}), error));
    ASSERT_TRUE(PrinterPage::open(pdf, paper(9, 2), error));
    ASSERT_TRUE(pdf.close());
    EXPECT_EQ(pageCount(path), 2);

    error.clear();
    EXPECT_FALSE(PrinterPage::open(pdf, paper(9), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(pageCount(path), 2);
}

} // namespace varo
