#include "p3/xerfile.h"

#include "base/codepage.h"
#include "qstringprinter.h"
#include "xertext.h"

#include <gtest/gtest.h>

namespace varo {

namespace {

TEST(XerFile, ReadsTablesFieldsAndCells)
{
    // Mixes both line endings and puts a blank line between the tables; neither may end up in a
    // cell or count as a row.
    const XerFile file = XerFile::parse(
        XerText(u"%T|PROJECT\r\n%F|proj_id|proj_short_name|clndr_id\r\n%R|1|SITE|7\r\n%R|2|Ten\r\n\r\n"
                u"%T|TASK\n%F|task_id\n%R|11"_qs));
    const XerTable *projects = file.table(u"PROJECT");
    ASSERT_NE(projects, nullptr);
    EXPECT_EQ(projects->fields(), QStringList({u"proj_id"_qs, u"proj_short_name"_qs, u"clndr_id"_qs}));
    EXPECT_EQ(projects->column(u"clndr_id"), 2);
    // An unknown field gives -1 and an unknown table a null pointer; neither is refused.
    EXPECT_EQ(projects->column(u"proj_name"), -1);
    ASSERT_EQ(projects->rowCount(), 2);
    EXPECT_EQ(projects->cells(0), QList<QStringView>({u"1", u"SITE", u"7"}));
    // A short row ends in empty cells.
    EXPECT_EQ(projects->cells(1), QList<QStringView>({u"2", u"Ten", u""}));
    ASSERT_NE(file.table(u"TASK"), nullptr);
    EXPECT_EQ(file.table(u"TASK")->rowCount(), 1);
    EXPECT_EQ(file.table(u"TASKPRED"), nullptr);
}

// The name becomes part of the test's name, so it must be letters and digits only; the message is
// compared whole, line number included.
struct Refusal
{
    const char *name;
    QString text;
    QString message;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the object's raw
// bytes.
void PrintTo(const Refusal &c, std::ostream *out)
{
    *out << c.name;
}

class XerFileRefusal : public testing::TestWithParam<Refusal>
{
};

TEST_P(XerFileRefusal, NamesTheLine)
{
    const Refusal &c = GetParam();
    EXPECT_EQ(RefusalOf([&] { XerFile::parse(c.text); }), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XerFileRefusal,
    testing::Values(
        Refusal {"Empty", QString(), u"XER 文件第 1 行不是 XER 文件的开头"_qs},
        Refusal {"NoHeader", u"%T\tPROJECT\n%E\n"_qs, u"XER 文件第 1 行不是 XER 文件的开头"_qs},
        Refusal {"RowOutsideATable", XerText(u"%R|1"_qs), u"XER 文件第 2 行不能识别：%R"_qs},
        Refusal {"RowBeforeFields", XerText(u"%T|TASK\n%R|1"_qs), u"XER 文件第 3 行不能识别：%R"_qs},
        Refusal {"FieldsTwice", XerText(u"%T|TASK\n%F|a\n%F|b"_qs), u"XER 文件第 4 行不能识别：%F"_qs},
        Refusal {"MoreCellsThanFields", XerText(u"%T|TASK\n%F|a|b\n%R|1|2|3"_qs),
                 u"XER 文件第 4 行的格子比表 TASK 的字段多"_qs},
        Refusal {"ATableTwice", XerText(u"%T|TASK\n%F|a\n%T|TASK"_qs), u"XER 文件第 4 行的表名“TASK”无效或重复"_qs},
        Refusal {"ATableWithoutName", XerText(u"%T"_qs), u"XER 文件第 2 行的表名“”无效或重复"_qs},
        Refusal {"AnUnknownLine", XerText(u"%T|TASK\n%F|a\nA1000|1"_qs), u"XER 文件第 4 行不能识别：A1000"_qs},
        Refusal {"CutShort", XerText(u"%T|TASK\n%F|a\n%R|1"_qs).chopped(4),
                 u"XER 文件第 4 行之后缺少结束标记 %E，文件不完整"_qs}),
    [](const testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

// A folder listing reads a file's head: it ends with the table asked for, and needs no end mark.
TEST(XerFile, AHeadEndsWithTheTableAskedFor)
{
    const QString head = XerText(u"%T|PROJECT\n%F|proj_id\n%R|1\n%T|TASK\n%F|task_id"_qs).chopped(4);
    // Cut just before the TASK table, the text has no end mark, which would be refused if no table
    // were named.
    const XerFile file = XerFile::parse(head.first(head.indexOf(u"%T\tTASK")), u"PROJECT");
    ASSERT_NE(file.table(u"PROJECT"), nullptr);
    EXPECT_EQ(file.table(u"PROJECT")->rowCount(), 1);
    // With TASK still in the text, parsing stops ahead of it, so that table is not there.
    EXPECT_EQ(XerFile::parse(head, u"PROJECT").table(u"TASK"), nullptr);
}

// Files come in UTF-8 or in the system code page.
TEST(XerFile, DecodesUtf8AndTheCodePage)
{
    // The cell is Chinese because plain ASCII would be the same bytes in both encodings and prove
    // nothing.
    const QString text = XerText(u"%T|TASK\n%F|task_name\n%R|放线"_qs);
    for (const QByteArray &bytes : {text.toUtf8(), codepage::fromUnicode(text)})
        EXPECT_EQ(XerFile::decode(bytes), text);
}

} // namespace

} // namespace varo
