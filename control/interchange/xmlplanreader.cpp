#include "interchange/xmlplanreader.h"

#include "interchange/xmlfieldrange.h"
#include "interchange/xmlfieldvalue.h"
#include "interchange/xmlnetworkitems.h"
#include "interchange/xmlskipped.h"
#include "interchange/xmltaskbatches.h"
#include "interchange/xmltaskreader.h"
#include "xml/xmlelementstream.h"

#include "base/vberror.h"
#include "store/workrowswriter.h"

#include <QHash>
#include <array>
#include <string>
#include <vector>

namespace varo {

namespace {

enum class Section {
    None,
    restdays,
    restweeklydays,
    HdtOptions,
    HdtStyle,
    BarStyle,
    TxtStyle,
    RulerStyle,
    tasks,
    HDT_txts,
    DWLT_txts,
    DWLT_Nodes,
    DWLT_dFws,
};

constexpr std::array<std::pair<Section, std::u16string_view>, 12> sectionNames {{
    {Section::restdays, u"restdays"},
    {Section::restweeklydays, u"restweeklydays"},
    {Section::HdtOptions, u"HdtOptions"},
    {Section::HdtStyle, u"HdtStyle"},
    {Section::BarStyle, u"BarStyle"},
    {Section::TxtStyle, u"TxtStyle"},
    {Section::RulerStyle, u"RulerStyle"},
    {Section::tasks, u"tasks"},
    {Section::HDT_txts, u"HDT_txts"},
    {Section::DWLT_txts, u"DWLT_txts"},
    {Section::DWLT_Nodes, u"DWLT_Nodes"},
    {Section::DWLT_dFws, u"DWLT_dFws"},
}};

Section sectionNamed(QStringView name)
{
    for (const auto &[section, text] : sectionNames)
        if (name == QStringView(text.data(), qsizetype(text.size())))
            return section;
    return Section::None;
}

//! Sections whose items are elements with child elements; the others' items are texts, or the section a text.
bool hasFields(Section section)
{
    return section >= Section::tasks;
}

bool isValue(Section section)
{
    return section >= Section::HdtOptions && section <= Section::RulerStyle;
}

[[noreturn]] void refuse(const QString &reason)
{
    throw VbError(VbError::InvalidArgument, reason);
}

//! One walk through a document: where it stands, and the plan read so far.
class PlanWalk
{
public:
    PlanWalk(XmlElementStream &in, const CProject &current, bool numberContracts, WorkRowsWriter *rows,
             bool worksOnly)
        : m_in(in), m_tasks(numberContracts, rows), m_rows(rows), m_worksOnly(worksOnly)
    {
        m_plan.project->Name = current.Name;
        m_plan.project->StartDate = current.StartDate;
        m_plan.project->taskMaxID = current.taskMaxID;
    }

    XmlPlanRead run();

private:
    void start();
    void end();
    void startRoot();
    void startItem();
    void endItem();
    void endField();
    void endSection();
    void finishWorks();
    static void buildOutline(const std::vector<XmlTaskBatches::Work> &works);
    //! Adds the text read to m_text, as far as any value can be long: a longer one is passed over whole.
    void keepText(QStringView text);
    //! True when m_text is at most \a most characters; a longer one is told as the value of \a element on \a line.
    bool fits(int64_t line, QStringView element, qsizetype most);
    //! The date \a text of \a element on \a line, when it is one the calendar counts; else told, and none.
    std::optional<double> countedDate(int64_t line, QStringView element, const QString &text);

    XmlElementStream &m_in;
    XmlPlanRead m_plan;
    XmlTaskBatches m_tasks;
    WorkRowsWriter *m_rows;
    //! Only the works are read.
    bool m_worksOnly;
    int m_depth = 0;
    bool m_rootSeen = false;
    std::array<bool, sectionNames.size() + 1> m_taken {};
    Section m_section = Section::None;
    int m_sectionDepth = 0;
    int64_t m_itemLine = 0;
    //! UTF-8, as the stream gives it.
    std::string m_fieldName;
    int64_t m_fieldLine = 0;
    QString m_text;
    //! What the document gave that was passed over.
    XmlSkipped m_skipped;
    //! False once an item's value was passed over: the item is not added.
    bool m_itemGood = true;
    bool m_tasksInRoot = false;
    CTxtPtr m_note;
    CNodePtr m_node;
    CFworkPtr m_dummy;
};

XmlPlanRead PlanWalk::run()
{
    for (;;) {
        switch (m_in.next()) {
        case XmlElementStream::Failed: {
            const XmlParseError &error = m_in.error();
            // A failure before the text (a file not there, or not readable) has no place in it to tell.
            if (error.line == 0)
                refuse(error.reason + u'。');
            refuse(QStringLiteral("XML 文档第 %1 行第 %2 列有错：%3。")
                       .arg(error.line)
                       .arg(error.column)
                       .arg(error.reason));
        }
        case XmlElementStream::End:
            if (!m_rootSeen)
                refuse(QStringLiteral("XML 文档没有根元素。"));
            if (!m_tasksInRoot)
                refuse(QStringLiteral("XML 文档不是进度计划文档：根元素 root 中没有 tasks。"));
            finishWorks();
            // A plan of no works would take the place of the plan's works, or of the current work's subworks.
            if (m_plan.works->Count() == 0)
                refuse(QStringLiteral("XML 文档中没有工作。"));
            return std::move(m_plan);
        case XmlElementStream::StartElement:
            ++m_depth;
            start();
            break;
        case XmlElementStream::Text:
            // Text outside the sections' values is never read, however long.
            if (m_section == Section::tasks && m_depth >= m_sectionDepth + 2)
                m_tasks.appendText(m_in.textUtf8());
            else if (m_section != Section::None
                     && m_depth >= m_sectionDepth + (hasFields(m_section) ? 2 : isValue(m_section) ? 0 : 1))
                keepText(m_in.text());
            break;
        case XmlElementStream::EndElement:
            end();
            --m_depth;
            break;
        }
    }
}

void PlanWalk::start()
{
    if (m_depth == 1) {
        startRoot();
        return;
    }
    if (m_section == Section::None) {
        const Section section = sectionNamed(m_in.baseName());
        if (m_worksOnly && section != Section::tasks)
            return;
        if (section != Section::None && !m_taken[size_t(section)]) {
            m_section = section;
            m_sectionDepth = m_depth;
            m_text.truncate(0);
            m_tasksInRoot = m_tasksInRoot || (section == Section::tasks && m_depth == 2);
        }
        return;
    }
    if (m_depth == m_sectionDepth + 1) {
        startItem();
    } else if (m_depth == m_sectionDepth + 2 && m_section == Section::tasks) {
        m_tasks.beginField(m_in.baseNameUtf8(), m_in.line());
    } else if (m_depth == m_sectionDepth + 2 && hasFields(m_section)) {
        // These keep their memory from field to field.
        m_fieldName.assign(m_in.baseNameUtf8());
        m_fieldLine = m_in.line();
        m_text.truncate(0);
    }
}

// A document of another kind (a Microsoft Project file, say) is refused at its first element, before anything is read.
void PlanWalk::startRoot()
{
    m_rootSeen = true;
    if (m_in.baseName() != u"root")
        refuse(QStringLiteral("XML 文档不是进度计划文档：根元素是 %1，不是 root。").arg(m_in.baseName()));
    if (m_worksOnly)
        return;
    // The project's name column keeps 100 characters.
    constexpr qsizetype longestName = 100;
    if (const std::optional<QString> name = m_in.attribute(QStringLiteral("name"))) {
        if (name->size() > longestName)
            m_skipped.tooLong(m_in.line(), u"root 的属性 name", longestName);
        else
            m_plan.project->Name = *name;
    }
    if (const std::optional<QString> start = m_in.attribute(QStringLiteral("startdate"))) {
        if (const std::optional<double> day = countedDate(m_in.line(), u"root 的属性 startdate", *start))
            m_plan.project->StartDate = *day;
    }
}

void PlanWalk::keepText(QStringView text)
{
    const qsizetype room = XmlTaskReader::longestText + 1 - std::min(m_text.size(), XmlTaskReader::longestText + 1);
    m_text += text.left(room);
}

std::optional<double> PlanWalk::countedDate(int64_t line, QStringView element, const QString &text)
{
    const std::optional<double> day = XmlFieldValue::date(text);
    if (!day)
        m_skipped.value(line, element, text);
    else if (!XmlFieldRange::dates().holds(*day))
        m_skipped.outOfRange(line, element, text, XmlFieldRange::dates());
    else
        return day;
    return std::nullopt;
}

bool PlanWalk::fits(int64_t line, QStringView element, qsizetype most)
{
    if (m_text.size() <= most)
        return true;
    m_skipped.tooLong(line, element, most);
    return false;
}

void PlanWalk::startItem()
{
    m_itemLine = m_in.line();
    m_text.truncate(0);
    m_itemGood = true;
    switch (m_section) {
    case Section::tasks:
        m_tasks.beginTask(m_itemLine);
        break;
    case Section::HDT_txts:
    case Section::DWLT_txts:
        m_note = std::make_shared<CTxt>();
        break;
    case Section::DWLT_Nodes:
        m_node = std::make_shared<CNode>();
        break;
    case Section::DWLT_dFws:
        m_dummy = std::make_shared<CFwork>();
        break;
    default:
        break;
    }
}

void PlanWalk::end()
{
    if (m_section == Section::None)
        return;
    if (m_depth == m_sectionDepth)
        endSection();
    else if (m_depth == m_sectionDepth + 1)
        endItem();
    else if (m_depth == m_sectionDepth + 2 && hasFields(m_section))
        endField();
}

void PlanWalk::endField()
{
    if (m_section == Section::tasks)
        return;
    const QString name = QString::fromUtf8(m_fieldName.data(), qsizetype(m_fieldName.size()));
    bool good = true;
    switch (m_section) {
    case Section::HDT_txts:
    case Section::DWLT_txts:
        good = XmlNetworkItems::readNote(*m_note, name, m_text, m_fieldLine, m_skipped);
        break;
    case Section::DWLT_Nodes:
        good = XmlNetworkItems::readNode(*m_node, name, m_text, m_fieldLine, m_skipped);
        break;
    case Section::DWLT_dFws:
        good = XmlNetworkItems::readDummyWork(*m_dummy, name, m_text, m_fieldLine, m_skipped);
        break;
    default:
        break;
    }
    m_itemGood = m_itemGood && good;
}

void PlanWalk::endItem()
{
    // An item with a value passed over is not added, and said so.
    if (!m_itemGood && m_section != Section::tasks) {
        m_skipped.other(m_itemLine, m_in.baseName(), QStringLiteral("没有读入"));
        return;
    }
    switch (m_section) {
    case Section::restdays: {
        if (const std::optional<double> day = countedDate(m_itemLine, u"restday", m_text))
            m_plan.calendar->AddRestDay(*day);
        break;
    }
    case Section::restweeklydays: {
        const std::optional<int16_t> day = XmlFieldValue::int16(m_text);
        if (day && *day >= 0 && *day <= 14)
            m_plan.calendar->SetWeeklyRest(*day, true);
        else
            m_skipped.value(m_itemLine, u"restweeklyday", m_text);
        break;
    }
    case Section::tasks:
        m_tasks.endTask();
        break;
    case Section::HDT_txts:
        m_plan.barChartNotes.push_back(std::move(m_note));
        break;
    case Section::DWLT_txts:
        m_plan.networkNotes.push_back(std::move(m_note));
        break;
    case Section::DWLT_Nodes: {
        QString key = QString::number(m_node->n);
        if (!m_plan.nodes->Item(key))
            m_plan.nodes->AddEx(m_node, key);
        break;
    }
    case Section::DWLT_dFws: {
        QString key = QString::number(m_dummy->Id);
        if (!m_plan.dummyWorks->Item(key))
            m_plan.dummyWorks->AddEx(m_dummy, key);
        break;
    }
    default:
        break;
    }
}

void PlanWalk::endSection()
{
    const int64_t line = m_in.line();
    const std::u16string_view name = sectionNames[size_t(m_section) - 1].second;
    const QStringView element(name.data(), qsizetype(name.size()));
    const auto setting = [&]() -> std::optional<QString> {
        if (fits(line, element, XmlTaskReader::longestText))
            return m_text;
        return std::nullopt;
    };
    switch (m_section) {
    case Section::HdtOptions:
        m_plan.HdtOptions = setting();
        break;
    case Section::HdtStyle: {
        // The page model keeps the style in a byte.
        const std::optional<int16_t> style = XmlFieldValue::leadingInt16(m_text);
        if (style && *style >= 0 && *style <= 255)
            m_plan.HdtStyle = *style;
        else
            m_skipped.value(line, element, m_text);
        break;
    }
    case Section::BarStyle:
        m_plan.BarStyle = setting();
        break;
    case Section::TxtStyle:
        m_plan.TxtStyle = setting().value_or(QString());
        break;
    case Section::RulerStyle:
        m_plan.RulerStyle = setting().value_or(QString());
        break;
    default:
        break;
    }
    m_taken[size_t(m_section)] = true;
    m_section = Section::None;
}

void PlanWalk::finishWorks()
{
    m_tasks.drain();
    // Before any work read changes.
    if (m_rows)
        m_rows->finish();
    std::vector<XmlTaskBatches::Work> &works = m_tasks.works();
    CProject &project = *m_plan.project;
    // Each work without an id reserved one as it was read, as a work read alone does.
    for (const XmlTaskBatches::Work &read : works)
        if (read.reserved)
            project.newMaxID();
    for (const XmlTaskBatches::Work &read : works)
        if (!read.reserved)
            project.taskMaxID = std::max(project.taskMaxID, read.work->Id);
    // Ids reserved while reading could meet an id given later: reserve them above every id given.
    for (const XmlTaskBatches::Work &read : works)
        if (read.reserved) {
            read.work->Id = project.newMaxID();
            m_plan.unnumbered.push_back(read.work->Id);
        }
    m_plan.works->reserve(int32_t(works.size()));
    for (const XmlTaskBatches::Work &read : works)
        m_plan.works->Add(read.work);
    if (!m_tasks.planGID().isNull())
        m_plan.planGID = m_tasks.planGID();
    buildOutline(works);
    m_skipped.append(m_tasks.skipped());
    m_plan.skipped = m_skipped.lines();
}

// Works by their place in the document, so that finding parents copies no code and counts no reference.
void PlanWalk::buildOutline(const std::vector<XmlTaskBatches::Work> &works)
{
    const size_t count = works.size();
    QHash<QStringView, int32_t> byCode;
    byCode.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i) {
        const QStringView code(works[i].work->WBS);
        if (!byCode.contains(code))
            byCode.emplace(code, int32_t(i));
    }
    // Each work's parent first, so that each child list is sized once.
    std::vector<int32_t> parents(count, -1);
    std::vector<int32_t> childCounts(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const CTask &work = *works[i].work;
        if (work.BLevel < 2)
            continue;
        const qsizetype dot = work.WBS.lastIndexOf(u'.');
        const auto parent = dot < 0 ? byCode.cend() : byCode.constFind(QStringView(work.WBS).left(dot));
        if (parent == byCode.cend())
            continue;
        parents[i] = *parent;
        ++childCounts[size_t(*parent)];
    }
    std::vector<int32_t> lastChild(count, -1);
    for (size_t i = 0; i < count; ++i) {
        if (parents[i] < 0)
            continue;
        const auto at = size_t(parents[i]);
        const CTaskPtr &parent = works[at].work;
        const CTaskPtr &work = works[i].work;
        int32_t &last = lastChild[at];
        if (last < 0)
            parent->childTasks->reserve(childCounts[at]);
        parent->childTasks->Add(work);
        work->setParent(parent);
        if (last >= 0) {
            works[size_t(last)].work->setNextTask(work);
            work->setPreviousTask(works[size_t(last)].work);
        }
        last = int32_t(i);
    }
}

} // namespace

XmlPlanRead ReadXmlPlan(XmlElementStream &in, const CProject &current, bool ShowXH, WorkRowsWriter *rows)
{
    return PlanWalk(in, current, ShowXH, rows, false).run();
}

XmlPlanRead ReadXmlPlanWorks(XmlElementStream &in, const CProject &current)
{
    return PlanWalk(in, current, false, nullptr, true).run();
}

} // namespace varo
