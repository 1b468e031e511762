/*
 * Builds the engine's input text from the plan and writes it to a file. LayoutWriter puts the
 * top-level works first, then goes through the expanded summaries one outline level at a time,
 * each block with a header, its works and an end line. While writing it collects the works that
 * must come back with nodes, and at the end takes out the summaries whose blocks stand in for
 * them. Missing flow values clear the ok flag, which stops the loop and empties the input.
 */
#include "netdraw/dwltlayoutwriter.h"

#include "base/vbnumbers.h"
#include "model/relationentry.h"
#include "netdraw/expandedsummary.h"

#include <QFile>
#include <QSet>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace varo {

namespace {

// The codes follow the same order as the names in the reader's relationText, so the two must be
// changed together. 0 makes workLine drop the entry.
uint8_t typeCode(RelationEntry::Type type)
{
    switch (type) {
    case RelationEntry::FinishStart: return 1;
    case RelationEntry::StartStart: return 2;
    case RelationEntry::FinishFinish: return 3;
    case RelationEntry::StartFinish: return 4;
    case RelationEntry::Unknown: break;
    }
    return 0;
}

class LayoutWriter
{
public:
    LayoutWriter(const CTasks &plan, const DwltLayoutOptions &options)
        : m_plan(plan), m_options(options), m_keep(options.timeStyle == 1 ? "0" : "1")
    {
    }

    DwltLayoutInput write()
    {
        m_input.ok = true;
        line("0 0 " + m_keep);
        std::vector<CTaskPtr> blocks;
        for (const CTaskPtr &work : m_plan) {
            if (work->BLevel != 1 || work->Flow == 99)
                continue;
            // An expanded summary gets a work line here as well as a block later; both use its Id.
            if (IsExpanded(*work))
                blocks.push_back(work);
            workLine(work, work->join1, QByteArray());
        }
        line("-1 -1 -1 -1");
        while (!blocks.empty() && m_input.ok)
            blocks = writeLevel(blocks);
        line("-1");
        // A fresh input is returned so that no half-built text or list of works gets out.
        if (!m_input.ok)
            return DwltLayoutInput{};
        // This waits until the end because m_replaced fills up as the blocks are written. If
        // summary 5 has children 6 and 7, all three have lines but only 6 and 7 stay expected.
        std::erase_if(m_input.expected, [this](const CTaskPtr &w) { return m_replaced.contains(w.get()); });
        // The collected input is moved out, so write can be called only once for each writer.
        return std::move(m_input);
    }

private:
    //! The blocks of one outline level; returns the expanded summaries of the next.
    std::vector<CTaskPtr> writeLevel(const std::vector<CTaskPtr> &summaries)
    {
        std::vector<CTaskPtr> next;
        for (const CTaskPtr &summary : summaries) {
            const bool flow = summary->Flow == 1;
            const QByteArray id = QByteArray::number(summary->Id);
            line(id + (flow ? " 1 " : " 0 ") + m_keep);
            // The empty list alone does not mean failure; flowSection has already cleared
            // m_input.ok, which write tests.
            if (flow && !flowSection(*summary))
                return {};
            bool placed = false;
            for (const CTaskPtr &child : *summary->childTasks) {
                if (child->Flow == 99)
                    continue;
                if (IsExpanded(*child))
                    next.push_back(child);
                const QByteArray extra = flow && child->Flow == 2 ? flowFields(*child) : QByteArray();
                workLine(child, m_plan.getJoin1(child, false, nullptr), extra);
                placed = true;
            }
            line("-1 -1 -1 -1");
            // A summary with no child written, for example when all have Flow 99, is not replaced
            // and must still get its own arrow.
            if (placed)
                m_replaced.insert(summary.get());
        }
        return next;
    }

    //! The two flow lines from N, M, m1..mM, r1..rN, t1..tN; false when values are missing.
    bool flowSection(const CTask &summary)
    {
        const QList<QByteArray> values = summary.FlowInfo.toUtf8().split(',');
        if (values.size() < 2) {
            m_input.ok = false;
            return false;
        }
        const qsizetype n = qsizetype(vb::Val(QString::fromUtf8(values[0])));
        const qsizetype m = qsizetype(vb::Val(QString::fromUtf8(values[1])));
        // N values are needed twice, for r and t, and M values once. "2,3,4,5,6,1,2,7,8" has N 2
        // and M 3 and needs 2 + 3 + 4 = 9 values, which it has.
        if (n < 0 || m < 0 || values.size() < 2 + m + 2 * n) {
            m_input.ok = false;
            return false;
        }
        const auto slice = [&](qsizetype from, qsizetype count) {
            QByteArray out;
            for (qsizetype i = from; i < from + count; ++i)
                out += values[i].trimmed() + ' ';
            return out;
        };
        // In that example r starts at index 5 and t at 7. With arrangement 0 the lines are "0 2 7
        // 8 1 2 " and "3 4 5 6 ", so t goes out before r although it is stored after it.
        const qsizetype rows = 2 + m, trades = rows + n;
        line(QByteArray::number(m_options.flowArrangement) + ' ' + QByteArray::number(n) + ' ' + slice(trades, n)
             + slice(rows, n));
        line(QByteArray::number(m) + ' ' + slice(2, m));
        return true;
    }

    //! The engine reads five flow values; a fifth missing or 0 reads as 1.
    static QByteArray flowFields(const CTask &work)
    {
        QList<QByteArray> values = work.FlowInfo.toUtf8().split(',');
        for (QByteArray &v : values)
            v = v.trimmed();
        // "3, 1,2,4" becomes "3 1 2 4 1 ". Fewer than four values are written as they are, without
        // filling up.
        if (values.size() == 4)
            values.append("1");
        else if (values.size() >= 5 && vb::Val(QString::fromUtf8(values[4])) == 0)
            values[4] = "1";
        QByteArray out;
        for (const QByteArray &v : values)
            out += v + ' ';
        return out;
    }

    void workLine(const CTaskPtr &work, const QString &successors, const QByteArray &extra)
    {
        QByteArray text = QByteArray::number(work->Id) + ' ' + DwltLayoutReal(work->drwPS) + ' '
                          + DwltLayoutReal(duration(*work, successors)) + ' ';
        // The count stands before the lists, so they are gathered first. Type 1 to work 12 with
        // lag 0 and type 2 to work 15 with lag 2 give "2 1 2 12 15 0.0 2.0 ". An entry must be
        // added to all three lists or to none.
        QByteArray types, ids, lags;
        int count = 0;
        // The type letters are read upper-cased, as the relation dialog writes them.
        RelationEntry::parseEach(work->join1.toUpper(), [&](const RelationEntry &entry) {
            const uint8_t type = typeCode(entry.type);
            const std::optional<int32_t> id = RelationEntry::workId(entry.id);
            if (type == 0 || !id || !m_plan.itemByNumber(*id))
                return;
            types += QByteArray::number(type) + ' ';
            ids += QByteArray::number(*id) + ' ';
            lags += DwltLayoutReal(entry.lag) + ' ';
            ++count;
        });
        text += QByteArray::number(count) + ' ' + types + ids + lags + extra;
        line(text);
        m_input.expected.push_back(work);
    }

    //! The arrow's length: the work's span and, normally, its free float.
    float duration(const CTask &work, const QString &successors) const
    {
        // A work from 3 to 8 with free float 2 gets length 7, or 5 under time style 1 when it has
        // no successors. The successors text serves only this test; the relations written come
        // from join1.
        if (work.PlanTime == 0)
            return 0;
        float f = float(vb::Round(std::abs(work.drwFF)));
        if (m_options.timeStyle == 1 && successors.isEmpty())
            f = 0;
        return work.drwPF - work.drwPS + f;
    }

    void line(const QByteArray &text) { m_input.text += text + "\r\n"; }

    const CTasks &m_plan;
    DwltLayoutOptions m_options;
    QByteArray m_keep;
    DwltLayoutInput m_input;
    //! Summaries whose block has works: the engine lays their block out in place of their arrow.
    QSet<const CTask *> m_replaced;
};

} // namespace

QByteArray DwltLayoutReal(float value)
{
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                         std::chars_format::fixed);
    // Infinity and not-a-number are written as letters without an error code, so the value itself
    // has to be tested too.
    if (ec != std::errc() || !std::isfinite(value))
        return "0.0";
    std::string digits(buffer.data(), end);
    std::string whole = digits, fraction;
    if (const size_t point = digits.find('.'); point != std::string::npos) {
        whole = digits.substr(0, point);
        fraction = digits.substr(point + 1);
    }
    // Two digits are guaranteed here because fraction[0] and fraction[1] are read below.
    fraction.resize(std::max<size_t>(fraction.size(), 2), '0');
    // Tenths as a whole number, carried up when the hundredths reach a half.
    std::string tenths = whole + fraction[0];
    if (fraction[1] >= '5') {
        // Trailing nines turn to 0 until a digit can take the carry. For 9.96 the tenths "99"
        // become "00", no digit is left, and a leading 1 makes "100", hence "10.0".
        int i = int(tenths.size()) - 1;
        while (i >= 0 && tenths[size_t(i)] == '9')
            tenths[size_t(i--)] = '0';
        if (i < 0)
            tenths.insert(tenths.begin(), '1');
        else
            ++tenths[size_t(i)];
    }
    QByteArray out = QByteArray::fromStdString(tenths);
    out.insert(out.size() - 1, '.');
    if (out.startsWith('.'))
        out.prepend('0');
    const bool zero = out.count('0') == out.size() - 1;
    if (value < 0 && !zero)
        out.prepend('-');
    return out;
}

DwltLayoutInput DwltLayoutText(const CTasks &plan, const DwltLayoutOptions &options)
{
    return LayoutWriter(plan, options).write();
}

bool WriteDwltLayoutFile(const CTasks &plan, const DwltLayoutOptions &options, const QString &path,
                         DwltLayoutInput &input)
{
    input = DwltLayoutText(plan, options);
    if (!input.ok)
        return false;
    QFile file(path);
    // The file is opened without text mode, so the CR LF already in the text is not translated
    // again. A short write counts as a failure like a failed open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input.text) != input.text.size()) {
        input.ok = false;
        return false;
    }
    return true;
}

} // namespace varo
