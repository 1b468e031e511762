#include "interchange/xmltaskreader.h"

#include "interchange/xmlfieldrange.h"
#include "interchange/xmlfieldvalue.h"
#include "interchange/xmlskipped.h"
#include "xml/xmlnode.h"
#include "xml/xmlnodelist.h"

#include "model/cproject.h"
#include "model/ctask.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace varo {

//! What became of an element's text.
enum class Reading {
    Taken,
    //! No value of the member.
    Invalid,
    //! A value the plan cannot hold: outside the field's range.
    OutOfRange,
};

//! Sets a member of the work from the element's text (UTF-8), when \a range (if any) holds its value.
using Setter = std::function<Reading(CTask &, std::string_view, QString &planGID, const XmlFieldRange *range)>;

//! An element of a task the reader knows, and the member it sets.
struct TaskField
{
    std::u16string_view name;
    //! The slot it shares with its other spelling: the first of the two counts.
    int slot;
    Setter set;
    //! The most characters a text member's column keeps; 0 for a member that is no text.
    qsizetype most;
    //! The values the member can hold; none for any value of its type.
    const XmlFieldRange *range;
};

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

//! The characters of UTF-8 \a text: its bytes that start one.
qsizetype characters(std::string_view text)
{
    return qsizetype(std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

//! An element of a value that holds only blanks is taken for a missing one.
bool blank(std::string_view text)
{
    const auto asciiBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    if (std::all_of(text.begin(), text.end(), asciiBlank))
        return true;
    // Blanks beyond ASCII are blanks too.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })
        && fromUtf8(text).trimmed().isEmpty();
}

//! The member \a member set from the text's value by \a convert, when the value is one the range holds.
template<class T, class Member>
Setter converted(std::optional<T> (*convert)(std::string_view), Member member)
{
    return [convert, member](CTask &work, std::string_view text, QString &, const XmlFieldRange *range) {
        if (blank(text))
            return Reading::Taken;
        const std::optional<T> value = convert(text);
        if (!value)
            return Reading::Invalid;
        if (range && !range->holds(double(*value)))
            return Reading::OutOfRange;
        work.*member = *value;
        return Reading::Taken;
    };
}

template<class Member>
Setter text(Member member)
{
    return [member](CTask &work, std::string_view text, QString &, const XmlFieldRange *) {
        work.*member = fromUtf8(text);
        return Reading::Taken;
    };
}

Setter int16(int16_t CTask::*member)
{
    return converted<int16_t>(XmlFieldValue::int16, member);
}

Setter int32(int32_t CTask::*member)
{
    return converted<int32_t>(XmlFieldValue::int32, member);
}

Setter single(float CTask::*member)
{
    return converted<float>(XmlFieldValue::single, member);
}

Setter date(double CTask::*member)
{
    return converted<double>(XmlFieldValue::date, member);
}

Setter boolean(bool CTask::*member)
{
    return converted<bool>(XmlFieldValue::boolean, member);
}

Setter nameSide(int32_t RECT::*side)
{
    return [side](CTask &work, std::string_view text, QString &, const XmlFieldRange *) {
        if (blank(text))
            return Reading::Taken;
        const std::optional<int32_t> value = XmlFieldValue::int32(text);
        if (value)
            work.NameOffset.*side = *value;
        return value ? Reading::Taken : Reading::Invalid;
    };
}


std::vector<TaskField> makeFields()
{
    std::vector<TaskField> fields;
    const auto add = [&fields](std::u16string_view name, Setter set, qsizetype most = 0,
                               const XmlFieldRange *range = nullptr) {
        fields.push_back({name, int(fields.size()), std::move(set), most, range});
    };
    const auto alias = [&fields](std::u16string_view name, std::u16string_view of) {
        for (const TaskField &field : std::vector<TaskField>(fields))
            if (field.name == of)
                fields.push_back({name, field.slot, field.set, field.most, field.range});
    };
    // The values the plan can hold of a duration, a per cent and a work's date (or none).
    const XmlFieldRange *const duration = &XmlFieldRange::durations();
    const XmlFieldRange *const percent = &XmlFieldRange::percents();
    const XmlFieldRange *const day = &XmlFieldRange::datesOrNone();
    // The widths of the works table's text columns; a memo column keeps the longest text.
    constexpr qsizetype memo = XmlTaskReader::longestText;
    add(u"id", [](CTask &work, std::string_view text, QString &, const XmlFieldRange *) {
        if (blank(text))
            return Reading::Taken;
        const std::optional<int32_t> id = XmlFieldValue::int32(text);
        if (id && *id > 0)
            work.Id = *id;
        return id && *id > 0 ? Reading::Taken : Reading::Invalid;
    });
    add(u"name", text(&CTask::Name), 180);
    add(u"wbs", text(&CTask::WBS), 255);
    add(u"blevel", int16(&CTask::BLevel), 0, &XmlFieldRange::levels());
    add(u"kind", [](CTask &work, std::string_view text, QString &, const XmlFieldRange *range) {
        if (blank(text))
            return Reading::Taken;
        const std::optional<int16_t> kind = XmlFieldValue::int16(text);
        if (!kind)
            return Reading::Invalid;
        if (!range->holds(*kind))
            return Reading::OutOfRange;
        work.kind = 任务类型(*kind);
        return Reading::Taken;
    }, 0, &XmlFieldRange::kinds());
    add(u"break", boolean(&CTask::Break));
    add(u"join", text(&CTask::join), memo);
    add(u"join1", text(&CTask::join1), memo);
    add(u"minspace", single(&CTask::MinSpace));
    add(u"rationcount", single(&CTask::rationCount));
    add(u"shorttime", single(&CTask::shortTime));
    add(u"template", text(&CTask::template_), 30);
    add(u"unit", text(&CTask::Unit), 30);
    add(u"wkerRate", text(&CTask::wkerRate), 80);
    add(u"adjuste", single(&CTask::adjustE));
    add(u"adjusts", single(&CTask::adjustS));
    add(u"adjusttime", single(&CTask::adjustTime));
    add(u"breakinfo", text(&CTask::BreakInfo), 30);
    add(u"childnum", int16(&CTask::childNum));
    add(u"contractid", text(&CTask::ContractID), 255);
    add(u"cx2", int32(&CTask::Cx2));
    add(u"cy2", int32(&CTask::Cy2));
    add(u"drawy", int32(&CTask::drawY));
    add(u"drawnum", int32(&CTask::drawNum));
    add(u"facte", date(&CTask::factE), 0, day);
    add(u"facts", date(&CTask::factS), 0, day);
    add(u"flow", int16(&CTask::Flow));
    add(u"flowinfo", text(&CTask::FlowInfo), memo);
    add(u"flowno", int32(&CTask::FlowNo));
    add(u"forcetime", date(&CTask::forceTime), 0, day);
    add(u"forcetime1", date(&CTask::forceTime1), 0, day);
    add(u"forcetype", int16(&CTask::forceType), 0, &XmlFieldRange::constraints());
    add(u"ff", single(&CTask::FF));
    add(u"ft", single(&CTask::FT));
    add(u"layerinfo", text(&CTask::layerInfo), 50);
    add(u"layerid", int32(&CTask::LayerID));
    add(u"ns", int32(&CTask::Ns));
    add(u"ne", int32(&CTask::Ne));
    add(u"maxwker", int32(&CTask::MaxWker));
    add(u"wkernum", int32(&CTask::wkerNum));
    add(u"plantime", single(&CTask::PlanTime), 0, duration);
    add(u"percent1", single(&CTask::percent1), 0, percent);
    add(u"percent2", single(&CTask::percent2), 0, percent);
    add(u"plane", single(&CTask::planE));
    add(u"plans", single(&CTask::planS));
    add(u"power", int16(&CTask::power));
    add(u"remark", text(&CTask::remark), memo);
    add(u"space", text(&CTask::Space), 30);
    add(u"tes", single(&CTask::TES));
    add(u"tef", single(&CTask::TEF));
    add(u"tlf", single(&CTask::TLF));
    add(u"tls", single(&CTask::TLS));
    add(u"wkamount", single(&CTask::wkAmount));
    add(u"wktime", single(&CTask::wkTime));
    add(u"waittime1", single(&CTask::waitTime1));
    add(u"waittime2", single(&CTask::waitTime2));
    add(u"painttes", single(&CTask::PaintTES));
    add(u"painttls", single(&CTask::PaintTLS));
    add(u"dept", text(&CTask::Dept), 100);
    add(u"wdirt", text(&CTask::Wdirt), 20);
    add(u"qaim", text(&CTask::Qaim), memo);
    add(u"nameleft", nameSide(&RECT::Left));
    add(u"nameRight", nameSide(&RECT::Right));
    add(u"nametop", nameSide(&RECT::Top));
    add(u"namebottom", nameSide(&RECT::Bottom));
    // The plan GID has no column: a text column's default width.
    add(u"PlanGID", [](CTask &, std::string_view text, QString &planGID, const XmlFieldRange *) {
        planGID = fromUtf8(text);
        return Reading::Taken;
    }, 255);
    add(u"readonly", boolean(&CTask::readOnly));
    // The spellings older documents were read by.
    alias(u"plangid", u"PlanGID");
    alias(u"ReadOnly", u"readonly");
    return fields;
}

struct FieldTable
{
    std::vector<TaskField> fields = makeFields();
    //! The names are ASCII: their UTF-8 is their Latin-1.
    std::vector<std::string> utf8Names;
    std::unordered_map<std::string_view, const TaskField *> byUtf8Name;
    int slots = 0;

    FieldTable()
    {
        utf8Names.reserve(fields.size());
        for (const TaskField &field : fields) {
            const QByteArray utf8 = QStringView(field.name.data(), qsizetype(field.name.size())).toUtf8();
            byUtf8Name.emplace(utf8Names.emplace_back(utf8.constData(), size_t(utf8.size())), &field);
            slots = std::max(slots, field.slot + 1);
        }
    }

    /*!
     * The field named \a name, tried first at \a next, where the writer's
     * order puts the element after the one found before; \a next then
     * moves behind the field found.
     */
    const TaskField *find(std::string_view name, size_t &next) const
    {
        if (next < fields.size() && utf8Names[next] == name)
            return &fields[next++];
        const auto it = byUtf8Name.find(name);
        if (it == byUtf8Name.end())
            return nullptr;
        next = size_t(it->second - fields.data()) + 1;
        return it->second;
    }
};

const FieldTable &fieldTable()
{
    static const FieldTable table;
    return table;
}

} // namespace

XmlTaskReader::XmlTaskReader(CProject &project, QString &planGID, XmlSkipped &skipped)
    : m_project(project), m_planGID(planGID), m_skipped(skipped)
{
}

XmlTaskReader::~XmlTaskReader() = default;

void XmlTaskReader::begin()
{
    m_work = CTask::create();
    m_work->Name = QStringLiteral("temp");
    m_work->PlanTime = 1;
    m_work->BLevel = 1;
    m_seen.assign(size_t(fieldTable().slots), false);
    m_nextField = 0;
}

void XmlTaskReader::field(QStringView name, QStringView text, int64_t line)
{
    const QByteArray utf8Name = name.toUtf8();
    const QByteArray utf8Text = text.toUtf8();
    field(std::string_view(utf8Name.constData(), size_t(utf8Name.size())),
          std::string_view(utf8Text.constData(), size_t(utf8Text.size())), line);
}

void XmlTaskReader::field(std::string_view name, std::string_view text, int64_t line)
{
    const TaskField *field = fieldTable().find(name, m_nextField);
    if (!field || m_seen[size_t(field->slot)])
        return;
    m_seen[size_t(field->slot)] = true;
    if (field->most > 0 && characters(text) > field->most) {
        m_skipped.tooLong(line, fromUtf8(name), field->most);
        return;
    }
    switch (field->set(*m_work, text, m_planGID, field->range)) {
    case Reading::Taken:
        break;
    case Reading::Invalid:
        m_skipped.value(line, fromUtf8(name), fromUtf8(text.substr(0, 256)));
        break;
    case Reading::OutOfRange:
        m_skipped.outOfRange(line, fromUtf8(name), fromUtf8(text.substr(0, 256)), *field->range);
        break;
    }
}

CTaskPtr XmlTaskReader::end()
{
    m_reserved = m_work->Id == 0;
    if (m_reserved)
        m_work->Id = m_project.newMaxID();
    return std::move(m_work);
}

CTaskPtr ReadXmlTaskElements(const XmlNode &node, CProject &project, QString &planGID, XmlSkipped &skipped)
{
    XmlTaskReader reader(project, planGID, skipped);
    reader.begin();
    for (const XmlNode child : node.childNodes())
        reader.field(child.baseName(), child.text(), 0);
    return reader.end();
}

} // namespace varo
