#include "interchange/xmltaskbatches.h"

#include "interchange/xmltaskreader.h"

#include "model/cproject.h"
#include "store/workrowswriter.h"

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

namespace varo {

namespace {

//! Tasks a batch holds: enough that starting its thread costs little beside making its works.
constexpr size_t batchTasks = 512;
//! A batch of tasks with long texts ends sooner.
constexpr size_t batchBytes = 1 << 24;

//! Where a piece of text lies in its batch's bytes.
struct Piece
{
    size_t at = 0;
    size_t size = 0;
};

struct Field
{
    Piece name;
    Piece text;
    int64_t line;
};

struct Task
{
    int64_t line;
    //! Its place among the document's tasks, from 1.
    int number;
    size_t firstField;
};

//! Batches made at once beside the reader.
size_t mostPending()
{
    return std::max(2U, std::thread::hardware_concurrency());
}

} // namespace

struct XmlTaskBatches::Batch
{
    std::vector<Task> tasks;
    std::vector<Field> fields;
    std::string bytes;

    std::string_view view(Piece piece) const { return {bytes.data() + piece.at, piece.size}; }
    void clear()
    {
        tasks.clear();
        fields.clear();
        bytes.clear();
    }
    Piece put(std::string_view text)
    {
        const Piece piece {bytes.size(), text.size()};
        bytes.append(text);
        return piece;
    }
};

// The ids the readers reserve come from a project of the batch's own: the plan read reserves them again.
XmlTaskBatches::Made XmlTaskBatches::makeWorks(const Batch &batch, bool numberContracts)
{
    Made made;
    CProject ids;
    XmlTaskReader reader(ids, made.planGID, made.skipped);
    made.works.reserve(batch.tasks.size());
    try {
        for (size_t i = 0; i < batch.tasks.size(); ++i) {
            const Task &task = batch.tasks[i];
            const size_t end = i + 1 < batch.tasks.size() ? batch.tasks[i + 1].firstField : batch.fields.size();
            reader.begin();
            for (size_t f = task.firstField; f < end; ++f) {
                const Field &field = batch.fields[f];
                reader.field(batch.view(field.name), batch.view(field.text), field.line);
            }
            CTaskPtr work = reader.end();
            if (numberContracts && (work->ContractID.isEmpty() || work->ContractID == u"0"))
                work->ContractID = QString::number(task.number);
            made.works.push_back({std::move(work), task.line, reader.reservedId()});
        }
    } catch (...) {
        made.error = std::current_exception();
    }
    return made;
}

XmlTaskBatches::XmlTaskBatches(bool numberContracts, WorkRowsWriter *rows)
    : m_numberContracts(numberContracts), m_rows(rows)
{
}

XmlTaskBatches::~XmlTaskBatches() = default;

void XmlTaskBatches::beginTask(int64_t line)
{
    if (!m_batch && !m_spare.empty()) {
        m_batch = std::move(m_spare.back());
        m_spare.pop_back();
    }
    if (!m_batch) {
        m_batch = std::make_unique<Batch>();
        m_batch->tasks.reserve(batchTasks);
    }
    m_batch->tasks.push_back({line, ++m_tasks, m_batch->fields.size()});
}

void XmlTaskBatches::beginField(std::string_view name, int64_t line)
{
    const Piece at = m_batch->put(name);
    m_batch->fields.push_back({at, {m_batch->bytes.size(), 0}, line});
}

void XmlTaskBatches::appendText(std::string_view text)
{
    Piece &field = m_batch->fields.back().text;
    const size_t room = XmlTaskReader::keptBytes - std::min(XmlTaskReader::keptBytes, field.size);
    const std::string_view kept = text.substr(0, room);
    m_batch->bytes.append(kept);
    field.size += kept.size();
}

void XmlTaskBatches::endTask()
{
    if (m_batch->tasks.size() == batchTasks || m_batch->bytes.size() >= batchBytes)
        dispatch();
}

void XmlTaskBatches::dispatch()
{
    if (m_pending.size() == mostPending())
        collect();
    const Batch *const batch = m_batch.get();
    std::future<Made> made;
    try {
        made = std::async(std::launch::async,
                          [batch, numberContracts = m_numberContracts] { return makeWorks(*batch, numberContracts); });
    } catch (const std::system_error &) {
        // No thread is left for it: it is made here, after the batches before it.
        drain();
        return;
    }
    m_pending.push_back({std::move(m_batch), std::move(made)});
}

void XmlTaskBatches::collect()
{
    Pending &oldest = m_pending.front();
    Made made = oldest.made.get();
    std::unique_ptr<Batch> batch = std::move(oldest.batch);
    m_pending.pop_front();
    take(std::move(made));
    spare(std::move(batch));
}

void XmlTaskBatches::spare(std::unique_ptr<Batch> batch)
{
    batch->clear();
    m_spare.push_back(std::move(batch));
}

void XmlTaskBatches::take(Made made)
{
    if (made.error) {
        // Nothing after the first error counts: the batches still being made are waited for and dropped.
        m_pending.clear();
        m_batch.reset();
        std::rethrow_exception(made.error);
    }
    if (!made.planGID.isNull())
        m_planGID = std::move(made.planGID);
    m_skipped.append(made.skipped);
    // Only the first work of an id is read; a work without one gets its own once every id given is known.
    std::vector<CTaskPtr> numbered;
    numbered.reserve(made.works.size());
    for (Work &work : made.works) {
        if (!work.reserved) {
            const int32_t id = work.work->Id;
            if (const auto first = m_lines.constFind(id); first != m_lines.cend()) {
                m_skipped.other(work.line, u"task",
                                QStringLiteral("的工作编号 %1 与第 %2 行的工作重复，这个工作没有读入").arg(id).arg(*first));
                continue;
            }
            m_lines.insert(id, work.line);
            numbered.push_back(work.work);
        }
        m_works.push_back(std::move(work));
    }
    if (m_rows)
        m_rows->add(std::move(numbered));
}

void XmlTaskBatches::drain()
{
    while (!m_pending.empty())
        collect();
    // The tasks no thread was given are made here.
    if (m_batch) {
        take(makeWorks(*m_batch, m_numberContracts));
        spare(std::move(m_batch));
    }
}

} // namespace varo
