#include "jet/jetdatabase.h"

#include "db/dberror.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

// mdbtools.h includes glib inside its extern "C" block; glib's C++ part
// needs <type_traits> to have been included before, outside that block.
#include <type_traits>
#include <mdbtools.h>

namespace varo {

namespace {

struct MdbCloser
{
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};

struct TableFreer
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

using TablePtr = std::unique_ptr<MdbTableDef, TableFreer>;

// A row's field offsets carry flags in their top bits.
constexpr int rowOffsetMask = 0x1fff;
// The length word of a memo or OLE value carries its storage flags in its top bits.
constexpr quint32 longValueLengthMask = 0x00ffffff;

struct FileHeader
{
    bool isJet = false;
    JetVersion version = JetVersion::Jet3;
    qint64 pageSize = 0;
};

FileHeader readHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(0x15);
    if (head.size() < 0x15)
        return {};
    const QByteArrayView magic = QByteArrayView(head).sliced(4, 15);
    if (magic != QByteArrayView("Standard Jet DB") && magic != QByteArrayView("Standard ACE DB"))
        return {};
    // The format byte: 0 for Jet 3 (2 KB pages), higher for Jet 4 and ACE (4 KB pages).
    const bool jet3 = head[0x14] == 0;
    return {true, jet3 ? JetVersion::Jet3 : JetVersion::Jet4, jet3 ? 2048 : 4096};
}

//! The system's message for a file that cannot be read, naming it; \a detail says why.
DbError notOpened(DbError::Code code, const QString &path, const QString &detail)
{
    return DbError(code, QStringLiteral("没有成功的打开文件:") + path, detail);
}

DbError damaged(const QString &path)
{
    return notOpened(DbError::DatabaseDamaged, path, QStringLiteral("数据库已损坏或不完整。"));
}

DbType typeOf(int jetType)
{
    switch (jetType) {
    case MDB_BOOL:
        return DbType::Boolean;
    case MDB_BYTE:
        return DbType::Byte;
    case MDB_INT:
        return DbType::Integer;
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return DbType::Long;
    case MDB_MONEY:
        return DbType::Currency;
    case MDB_FLOAT:
        return DbType::Single;
    case MDB_DOUBLE:
        return DbType::Double;
    case MDB_DATETIME:
        return DbType::Date;
    case MDB_TEXT:
        return DbType::Text;
    case MDB_MEMO:
        return DbType::Memo;
    case MDB_OLE:
        return DbType::LongBinary;
    default:
        return DbType::Binary;
    }
}

MdbColumn *columnAt(MdbTableDef *table, unsigned i)
{
    return static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
}

} // namespace

class JetDatabase::Handle
{
public:
    Handle(const QString &path, JetVersion version);

    QString nameOf(const char *libmdbName) const;
    MdbCatalogEntry *entryOf(const QString &table) const;
    TablePtr read(MdbCatalogEntry *entry) const;
    //! Fetches every row of the table in turn; raises when fewer rows are there than the table counts.
    void forEachRow(MdbCatalogEntry *entry, const std::function<void(MdbTableDef *)> &visit) const;
    QVariantList rowValues(MdbTableDef *table) const;

    QString path;
    JetVersion version;
    std::unique_ptr<MdbHandle, MdbCloser> mdb;
    std::vector<std::pair<QString, MdbCatalogEntry *>> tables;

private:
    void passNameBytesThrough();
    QVariant valueOf(MdbColumn *column, const MdbField &field) const;
    QByteArray fieldBytes(const MdbField &field) const;
    QByteArray longValue(MdbColumn *column, const MdbField &field) const;
};

JetDatabase::Handle::Handle(const QString &path, JetVersion version)
    : path(path), version(version), mdb(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS))
{
    // The file is there, readable and starts as a Jet database does: what the library refuses is damage.
    if (!mdb)
        throw damaged(path);
    passNameBytesThrough();
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        throw damaged(path);
    MdbCatalogEntry *catalogue = nullptr;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (mdb_is_user_table(entry))
            tables.emplace_back(nameOf(entry->object_name), entry);
        else if (std::strcmp(entry->object_name, "MSysObjects") == 0)
            catalogue = entry;
    }
    // libmdb reads the catalogue as far as the file goes; counting its rows
    // tells a whole catalogue from one whose end was cut off.
    if (!catalogue)
        throw damaged(path);
    forEachRow(catalogue, [](MdbTableDef *) {});
}

// libmdb converts table and column names from the code page the file's
// header names, which in the plan files is not the code page of their
// bytes. Jet 3 names are therefore passed through as Latin-1, byte for
// byte, and decoded here; Jet 4 names are converted from UTF-16.
void JetDatabase::Handle::passNameBytesThrough()
{
    if (mdb->iconv_in != iconv_t(-1))
        iconv_close(mdb->iconv_in);
    mdb->iconv_in = iconv_open("UTF-8", version == JetVersion::Jet3 ? "ISO-8859-1" : "UCS-2LE");
    if (mdb->iconv_in == iconv_t(-1)) {
        throw DbError(DbError::EngineFailure, QStringLiteral("不能转换文件中的文本：") + path,
                      QString::fromLocal8Bit(std::strerror(errno)));
    }
}

QString JetDatabase::Handle::nameOf(const char *libmdbName) const
{
    const QString name = QString::fromUtf8(libmdbName);
    return version == JetVersion::Jet3 ? jettext::decode(name.toLatin1(), version) : name;
}

MdbCatalogEntry *JetDatabase::Handle::entryOf(const QString &table) const
{
    for (const auto &[name, entry] : tables) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return entry;
    }
    throw DbError(DbError::EngineFailure, QStringLiteral("没有表 %1：").arg(table) + path);
}

TablePtr JetDatabase::Handle::read(MdbCatalogEntry *entry) const
{
    TablePtr table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        throw damaged(path);
    return table;
}

void JetDatabase::Handle::forEachRow(MdbCatalogEntry *entry, const std::function<void(MdbTableDef *)> &visit) const
{
    const TablePtr table = read(entry);
    unsigned rowsRead = 0;
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        ++rowsRead;
        visit(table.get());
    }
    // Pages past the end of a file cut at a page boundary read as the table's end.
    if (rowsRead < table->num_rows)
        throw damaged(path);
}

// libmdb keeps the row it fetched on its page; cracking it again gives each
// field's place and null bit, which its own binding does not keep.
QVariantList JetDatabase::Handle::rowValues(MdbTableDef *table) const
{
    int start = 0;
    size_t size = 0;
    if (mdb_find_row(mdb.get(), int(table->cur_row) - 1, &start, &size) != 0)
        throw damaged(path);
    MdbField fields[MDB_MAX_COLS];
    const int count = mdb_crack_row(table, start & rowOffsetMask, size, fields);
    if (count < 0)
        throw damaged(path);
    QVariantList row(table->num_cols);
    for (int i = 0; i < count; ++i) {
        const unsigned position = unsigned(fields[i].colnum);
        if (position < table->num_cols)
            row[position] = valueOf(columnAt(table, position), fields[i]);
    }
    return row;
}

QByteArray JetDatabase::Handle::fieldBytes(const MdbField &field) const
{
    return QByteArray(reinterpret_cast<const char *>(mdb->pg_buf) + field.start, field.siz);
}

// Memo and OLE values lie in the row (inline) or in a chain of pages;
// libmdb walks the chain into the column's bound buffer, one page a step.
QByteArray JetDatabase::Handle::longValue(MdbColumn *column, const MdbField &field) const
{
    if (field.siz < MDB_MEMO_OVERHEAD)
        return {};
    char header[MDB_MEMO_OVERHEAD];
    std::memcpy(header, mdb->pg_buf + field.start, MDB_MEMO_OVERHEAD);
    const qsizetype length = qsizetype(quint32(mdb_get_int32(header, 0)) & longValueLengthMask);

    QByteArray chunk(mdb->fmt->pg_size, Qt::Uninitialized);
    column->bind_ptr = chunk.data();
    QByteArray value;
    size_t size = mdb_ole_read(mdb.get(), column, header, size_t(chunk.size()));
    // A broken chain ends early; a looping one stops at the stated length.
    while (size > 0 && value.size() < length) {
        value.append(chunk.constData(), qsizetype(size));
        size = mdb_ole_read_next(mdb.get(), column, header);
    }
    column->bind_ptr = nullptr;
    if (value.size() < length)
        throw damaged(path);
    value.truncate(length);
    return value;
}

QVariant JetDatabase::Handle::valueOf(MdbColumn *column, const MdbField &field) const
{
    // A Boolean has no bytes: the row's null bit holds its value.
    if (column->col_type == MDB_BOOL)
        return field.is_null ? 0 : -1;
    if (field.is_null)
        return {};
    if (field.start < 0 || field.siz < 0 || field.start + field.siz > mdb->fmt->pg_size)
        throw damaged(path);
    unsigned char *page = mdb->pg_buf;
    switch (column->col_type) {
    case MDB_BYTE:
        return int(mdb_get_byte(page, field.start));
    case MDB_INT:
        return int(qint16(mdb_get_int16(page, field.start)));
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return int(qint32(mdb_get_int32(page, field.start)));
    case MDB_MONEY: {
        // A 64-bit count of ten-thousandths.
        const quint64 low = quint32(mdb_get_int32(page, field.start));
        const quint64 high = quint32(mdb_get_int32(page, field.start + 4));
        return double(qint64(high << 32 | low)) / 10000.0;
    }
    case MDB_FLOAT:
        return mdb_get_single(page, field.start);
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return mdb_get_double(page, field.start);
    case MDB_TEXT:
        return jettext::decode(fieldBytes(field), version);
    case MDB_MEMO:
        return jettext::decode(longValue(column, field), version);
    case MDB_OLE:
        return longValue(column, field);
    default:
        return fieldBytes(field);
    }
}

bool JetDatabase::isJetFile(const QString &path)
{
    return readHeader(path).isJet;
}

DbError JetDatabase::damagedFile(const QString &path)
{
    return damaged(path);
}

JetDatabase::JetDatabase(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw notOpened(DbError::CannotOpen, path,
                        info.exists() ? QStringLiteral("不是普通文件。") : QStringLiteral("文件不存在。"));
    const FileHeader header = readHeader(path);
    if (!header.isJet)
        throw notOpened(DbError::UnrecognizedFormat, path, QStringLiteral("不是 Jet 数据库。"));
    // libmdb reads a missing page as the end of a table: a file cut short is refused here.
    if (info.size() % header.pageSize != 0)
        throw damaged(path);
    m_handle = std::make_unique<Handle>(path, header.version);
}

JetDatabase::~JetDatabase() = default;

JetVersion JetDatabase::version() const
{
    return m_handle->version;
}

QStringList JetDatabase::tableNames()
{
    QStringList names;
    for (const auto &table : m_handle->tables)
        names << table.first;
    return names;
}

std::vector<FieldDef> JetDatabase::columns(const QString &table)
{
    const TablePtr def = m_handle->read(m_handle->entryOf(table));
    std::vector<FieldDef> result;
    for (unsigned i = 0; i < def->num_cols; ++i) {
        const MdbColumn *column = columnAt(def.get(), i);
        FieldDef field(m_handle->nameOf(column->name), typeOf(column->col_type));
        // Jet 4 gives a text's width in bytes of UTF-16.
        if (field.type == DbType::Text)
            field.size = m_handle->version == JetVersion::Jet3 ? column->col_size : column->col_size / 2;
        result.push_back(field);
    }
    return result;
}

void JetDatabase::readRows(const QString &table, const RowSink &sink)
{
    m_handle->forEachRow(m_handle->entryOf(table), [&](MdbTableDef *def) { sink(m_handle->rowValues(def)); });
}

} // namespace varo
