/*
 * The plan's tables are declared as compact strings and parsed into TableDef objects when the list
 * is first asked for. Lookup by name and creation of a database both work from that one parsed
 * list, so a column changed in a declaration changes for both. The parser checks little: an entry
 * has to keep to the grammar exactly, as a mistake in one is not reported here.
 */
#include "store/planschema.h"

#include "base/vberror.h"
#include "db/database.h"

#include <QHash>
#include <QStringList>
#include <initializer_list>

namespace varo {

namespace {

// One bit per column type, so that a set of types fits in one unsigned: a type whose enumerator is
// 3 gives 1 << 3 = 8. The enumerators have to stay below the number of bits in unsigned.
constexpr unsigned bit(DbType type)
{
    return 1u << unsigned(type);
}
// Both kinds of text column. A rule naming only Text leaves Memo out: in 合同表, ContractID accepts
// the empty text and the memo Matter does not.
constexpr unsigned textTypes = bit(DbType::Text) | bit(DbType::Memo);

// Which columns of a table accept the empty text and which default to 0.
struct Rule
{
    // Both masks are sets of bit(DbType) values and apply to each column of the table by its type;
    // a rule of {} grants neither.
    unsigned zeroLength = 0;
    unsigned defaultZero = 0;
};

// One table as written in the list below. Entries are split at commas and their words at single
// spaces, so a doubled space inside an entry would put an empty word where the type is expected.
// Names therefore cannot contain a space or a comma.
struct TableLayout
{
    const char16_t *name;
    Rule rule;
    // When not empty it needs both words, as tableOf takes the second without checking: "BH DEBH"
    // is an index BH on the column DEBH.
    const char16_t *index; // "name column", or empty
    // "column Type" entries; Text(n) gives the width, "auto" numbers the
    // column, "zl" lets one column take the empty text against the rule.
    const char16_t *columns;
};

// The works table: the plan file's 83 columns, then ReadOnly, which keeps
// the works an import marked as not editable.
const TableLayout layouts[] = {
    {u"工作表", {textTypes, bit(DbType::Byte) | bit(DbType::Single) | bit(DbType::Double)}, u"ID ID",
     u"ID Long, Name Text(180), WBS Text(255), BLevel Integer, Kind Byte, ChildNum Integer, ShortTime Single, "
     u"PlanTime Single, TES Single, TEF Single, TLS Single, TLF Single, FF Single, FT Single, ForceType Byte, "
     u"ForceTime Date, ForceTime1 Date, PlanS Single, PlanE Single, FactS Date, FactE Date, AdjustS Single, "
     u"AdjustE Single, Power Byte, Break Boolean, BreakInfo Text(30), Percent1 Single, Percent2 Single, "
     u"FlowInfo Memo, Flow Byte, Template Text(30), WkAmount Single, Unit Text(30), Space Text(30), "
     u"MinSpace Single, MaxWker Long, WkerNum Long, RationCount Single, WkerRate Text(80), LayerInfo Text(50), "
     u"LayerID Long, Remark Memo, WaitTime1 Single, WaitTime2 Single, WkTime Single, DrawNum Long, Cx2 Long, "
     u"Cy2 Long, Join Memo, Join1 Memo, QualityID Memo, SafetyID Memo, TechnicsID Memo, ContractID Text, "
     u"Ns Long, Ne Long, DrawY Long, paintTES Single, paintTLS Single, adjustTime Single, minTime Single, "
     u"Tag Byte, Dept Text(100), Wdirt Text(20), Qaim Memo, left Long, top Long, right Long, bottom Long, "
     u"flowNo Integer, nameleft Long, nametop Long, nameright Long, namebottom Long, qams_type Text(200), "
     u"分部 Text(200), 分项 Text(200), 栋号 Text(200), 楼层 Text(200), 施工段 Text(200), 轴线部位 Text(200), "
     u"ContractStart Date, ContractEnd Date, ReadOnly Boolean"},
    {u"工作资源表", {textTypes, bit(DbType::Double)}, u"",
     u"taskID Long, resourceID Text(12), amount Double, wkTime Double, plusTime Double, factTime Double, "
     u"Read Boolean, SType Byte, check Boolean, DEBH Text(10)"},
    {u"资源表", {textTypes, bit(DbType::Double) | bit(DbType::Byte)}, u"ID ID",
     u"ID Text(20), Name Text(150), Unit Text(10), Check Boolean, Amount Double, RK Double, SType Byte, "
     u"GpNum Byte, Price Double, PlusPrice Double, OnePrice Double, payType Byte, MartPrice Double, "
     u"RaPrice Double, dept Text(20), mainR Boolean, chooseR Boolean"},
    {u"资源消耗表", {textTypes, 0}, u"",
     u"resourceID Text(12), Ta Single, Tb Single, value Double, Ta0 Single, Tb0 Single"},
    {u"材料汇总表", {textTypes, 0}, u"",
     u"工程名称 Text(100), 开始日期 Date, 结束日期 Date, 材料名称 Text(100), 单位 Text(30), 用量 Double, "
     u"单价 Single, 金额 Double"},
    {u"工程信息表", {textTypes, bit(DbType::Byte) | bit(DbType::Single) | bit(DbType::Double)}, u"",
     u"pjName Text(100), pjcode Text(50), startdate Date, enddate Date, httime Single, pjtime Single, "
     u"facttime Single, datapath Text(100), keychange Boolean, RsChange Boolean, AdjustFlag Byte, "
     u"AdjustTime Single, InDirectRate Single, bounty Single, punish Single, Dwltchange Boolean, factS Date, "
     u"factE Date, shortTime Single, dePath Text(100), SR Single, wkRate Single, clRate Single, jxRate Single, "
     u"deviceRate Single, planIndirectR Single, otherRate Single, PUnitID Text(10), Version Text(20), "
     u"hdtMemo Memo, dwltMemo Memo, swltMemo Memo"},
    // "spec" is the file's own column for a material's size and grade: plan files of the earlier system use it.
    {u"工程量表", {textTypes, 0}, u"BH DEBH",
     u"DEBH Text(30), ItemName Text(150), Dept Text(8), Unit Text(30), WRType Text(2), WLDM Text(6), "
     u"EngineNum Double, TaskID Long, Surplus Double, DFARE Double, name Text(20), spec Text(20), count Double, "
     u"wkerFare Double, stufFare Double, machFare Double, fareType Byte, wkDays Double, NowComplet Double, "
     u"TotComPlet Double, NowDate Date, PreDate Date, Floor Text(20), Modulus Double, RemarkNote Text(100)"},
    {u"Accomplish", {textTypes, 0}, u"",
     u"ID Long auto, TaskID Long, RaID Text(10), EngineNum Double, Date Date, ConstructionUnit Text(100), "
     u"Position Text(100)"},
    {u"合同表", {bit(DbType::Text), 0}, u"ID ContractID", u"ContractID Text(10), Dept Text(50), Matter Memo"},
    {u"楼层信息", {}, u"BH 层", u"层 Integer, 面积 Double, 层高 Single, 墙长 Double, SELE Integer"},
    {u"工作费用表", {0, bit(DbType::Currency)}, u"ID ID",
     u"ID Long, BudgetDirectF Currency, BudgetWkFare Currency, BudgetStFare Currency, BudgetMaFare Currency, "
     u"BudgetInDirectF Currency, PlanDirectF Currency, PlanWkFare Currency, PlanStFare Currency, "
     u"PlanMaFare Currency, PlanInDirectF Currency, FactDirectF Currency, FactWkFare Currency, "
     u"FactStFare Currency, FactMaFare Currency, FactInDirectF Currency, FareRate Currency, "
     u"BudgetOtherF Currency, PlanOtherF Currency, FactOtherF Currency, BudgetDeviceF Currency, "
     u"PlanDeviceF Currency, FactDeviceF Currency"},
    {u"打印设置", {textTypes, 0}, u"",
     u"Phs Single, Pws Single, Bss Single, Bxs Single, Bls Single, Brs Single, Ps Text(20), Tfont Text(20), "
     u"Tfsize Single, Tfcolor Long, Ttext Text(150), WGJC Long, WYBC Long, Wson1c Long, wson2c Long, HDT Long, "
     u"HDS Long, allB Boolean, PnumX Long, PnumY Long, Wfont Text(20), Wfsize Single, Wfcolor Long, PHZ Boolean, "
     u"tname Text(20), TTs1 Text(20), TTs2 Text(20), Ttn1 Byte, Ttn2 Byte, Pstyle Text(20), HdFree Text(16), "
     u"WfreeC Long"},
    {u"文字标注", {bit(DbType::Text), 0}, u"",
     u"tname Text(4), top Single, left Single, width Single, height Single, text Memo, TFn Text(20), TFc Long, "
     u"TFs Long, bold Boolean, italic Boolean, mFlag Byte, ShowBorder Boolean, ShowDragPoint Boolean, "
     u"DragStartPointX Single, DragStartPointY Single, DragEndPointX Single, DragEndPointY Single"},
    {u"图形打印", {textTypes, 0}, u"",
     u"Tname Text(20), top Single, left Single, width Single, height Single, picS Text(100)"},
    {u"节点表", {textTypes, bit(DbType::Byte) | bit(DbType::Single) | bit(DbType::Long)}, u"",
     u"Nx Single, Ny Single, N Long, color Long, text Text(5), tag Long, stype Byte"},
    {u"虚工作", {bit(DbType::Text), 0}, u"", u"E Long, S Long, Y Long, C Long, REL Text(20), VH Long"},
    {u"属性表", {textTypes, 0}, u"", u"name Text(20), value Text(100)"},
    {u"环境参数", {}, u"", u"参数 Text(50), 值 Double"},
    {u"环境参数文本", {}, u"", u"参数 Text(50), 值 Text(100) zl"},
    {u"周休日历", {}, u"", u"日 Byte, 休息 Boolean"},
    {u"休息日历", {}, u"", u"日期 Date"},
    {u"时间标尺", {}, u"",
     u"RulerSet Byte, Ruler Integer, Scales Text(5), Interval Integer, style Text(20), UnitX Double, "
     u"StartDate Date, Length Long"},
    {u"直线集", {}, u"Y1 Y1", u"ID Long, Y1 Long"},
    {u"扩展字段表", {textTypes, bit(DbType::Integer)}, u"ID ID",
     u"ID Long auto, Name Text(80), type Integer, size Integer, del Integer, sor Integer, DESC Boolean"},
    {u"扩展字段选项表", {textTypes, bit(DbType::Integer)}, u"",
     u"FDID Long, value Text(20), remark Text(80), sor Integer"},
};

// A text column the old engine created without a width got its default width.
constexpr int defaultTextWidth = 255;

// The spelling must match exactly, case included. A name not listed gives the value-initialized
// DbType instead of an error, so a new type has to be added here before a declaration uses it.
DbType typeNamed(const QString &name)
{
    static const QHash<QString, DbType> types {
        {QStringLiteral("Boolean"), DbType::Boolean}, {QStringLiteral("Byte"), DbType::Byte},
        {QStringLiteral("Integer"), DbType::Integer}, {QStringLiteral("Long"), DbType::Long},
        {QStringLiteral("Currency"), DbType::Currency}, {QStringLiteral("Single"), DbType::Single},
        {QStringLiteral("Double"), DbType::Double}, {QStringLiteral("Date"), DbType::Date},
        {QStringLiteral("Text"), DbType::Text}, {QStringLiteral("Memo"), DbType::Memo},
    };
    return types.value(name);
}

// Turns one entry into a field, with the table's rule applied to its type. "WBS Text(255)" becomes
// a text field of width 255, and "ID Long auto" a Long that numbers itself. The name and type are
// taken by position; "auto" and "zl" are looked for among all the words.
FieldDef fieldOf(const QString &entry, Rule rule)
{
    const QStringList words = entry.trimmed().split(u' ');
    FieldDef field {words[0]};
    // The part before the bracket, or the whole word where there is none; the width below relies
    // on that to tell "Text" from "Text(n)".
    const QString type = words[1].section(u'(', 0, 0);
    field.type = typeNamed(type);
    // For "Text(180)" the part after the bracket is "180)", and dropping its last character leaves
    // 180. A bare "Text", as ContractID has in 工作表, equals its type name and gets 255. Other types
    // keep the size FieldDef starts with.
    if (field.type == DbType::Text)
        field.size = type == words[1] ? defaultTextWidth : words[1].section(u'(', 1).chopped(1).toInt();
    field.autoIncrement = words.contains(QStringLiteral("auto"));
    // The table's rule can only be widened by an entry, not narrowed. In 环境参数文本 the rule grants
    // nothing, and the "zl" on 值 alone lets that column take the empty text while 参数 does not.
    field.allowZeroLength = (rule.zeroLength & bit(field.type)) != 0 || words.contains(QStringLiteral("zl"));
    // In 工作表 the rule covers Byte, Single and Double, so PlanTime gets the default 0 while the
    // Long column ID gets none.
    if (rule.defaultZero & bit(field.type))
        field.defaultValue = QStringLiteral("0");
    return field;
}

// Fields keep the order of the declaration.
TableDef tableOf(const TableLayout &layout)
{
    TableDef table {QString::fromUtf16(layout.name)};
    for (const QString &entry : QString::fromUtf16(layout.columns).split(u','))
        table.fields.push_back(fieldOf(entry, layout.rule));
    // Empty parts must be skipped: splitting an empty text would otherwise give a list of one
    // empty word, which would pass the test below and make index[1] run past the end.
    const QStringList index = QString::fromUtf16(layout.index).split(u' ', Qt::SkipEmptyParts);
    if (!index.isEmpty())
        table.index = IndexDef {index[0], index[1]};
    return table;
}

} // namespace

// Built on the first call and kept for the rest of the program, so references to the list or to a
// table in it stay valid. The order is that of the declarations, which createTables follows.
const std::vector<TableDef> &PlanSchema::tables()
{
    static const std::vector<TableDef> all = [] {
        std::vector<TableDef> result;
        for (const TableLayout &layout : layouts)
            result.push_back(tableOf(layout));
        return result;
    }();
    return all;
}

// Names are compared without regard to case, and the reference returned points into the shared
// list. An unknown name raises an error, so a caller cannot use this to ask whether a table
// exists.
const TableDef &PlanSchema::table(const QString &name)
{
    for (const TableDef &table : tables()) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    throw VbError(VbError::SubscriptOutOfRange);
}

void PlanSchema::createTables(Database &db)
{
    // Opened before the first table, so that the tables and the rest days are committed together;
    // an exception on the way skips the commit.
    Transaction transaction(db);
    for (const TableDef &table : tables())
        db.createTable(table);
    // The two-week weekly rest pattern starts with every day worked.
    for (int day = 0; day < 14; ++day)
        db.execute(QStringLiteral("INSERT INTO 周休日历 (日, 休息) VALUES (?, 0)"), {day});
    transaction.commit();
}

// The database is a local object, so the file is closed again when the function is left.
void CreateProjectDatabase(const QString &path)
{
    Database db = Database::create(path);
    PlanSchema::createTables(db);
}

} // namespace varo
