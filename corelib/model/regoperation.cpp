/*
 * Runs registry-style operations on a RegistryStore in two ways. Value and sub-key calls given a
 * full path go through onKey, which opens the key for one store call and closes it again. Calls
 * without a path act on the handle in m_openKey, so CreateKey with IsClose false, OpenKeyF or
 * setOpenKey has to come first. Both ways hand the store's code to record, which keeps it for
 * lastResult(). MCrDir stands apart: it works on the file system and reports by return code or
 * exception.
 */
#include "regoperation.h"

#include "base/codepage.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "profile/registrystore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

namespace varo {

namespace {

using Handle = RegistryStore::Handle;
using Value = RegistryStore::Value;

// Recorded by GetDWORDValueA itself when the data is too long; GetRegErrorText has a message for
// it.
constexpr int32_t MoreData = 234;

VbError fileAccessError()
{
    return VbError(75, QStringLiteral("路径/文件访问错误"));
}

/*
 * "HKEY_…\sub\key" into the root's handle and the path below it, which
 * replaces \a path. False for a path that does not start with "HKEY_" or
 * ends with "\"; the root handle is 0 also for an unknown root name.
 */
bool SplitRegPath(QString &path, Handle &root)
{
    root = 0;
    if (!path.startsWith(u"HKEY_") || path.endsWith(u'\\'))
        return false;
    const qsizetype slash = path.indexOf(u'\\');
    root = RegistryStore::rootKey(QStringView(path).left(slash < 0 ? path.size() : slash));
    // "HKEY_CURRENT_USER\Software\Maker" has its first backslash at 17, so the root is the first
    // 17 characters and path becomes "Software\Maker". The root is looked up first because this
    // line overwrites the text it is read from.
    path = slash < 0 ? QString() : path.sliced(slash + 1);
    return root != 0;
}

Value dwordValue(int32_t number)
{
    QByteArray data(4, Qt::Uninitialized);
    // The byte order is fixed, whatever the machine: 513 is stored as 1, 2, 0, 0, and
    // GetDWORDValueA reads it back the same way.
    qToLittleEndian(number, data.data());
    return {RegistryStore::DWord, data};
}

Value stringValue(const QString &text)
{
    return {RegistryStore::String, codepage::fromUnicode(text) + '\0'};
}

// Data without a NUL is taken whole, so a string stored unterminated still reads.
QString textBeforeNul(const QByteArray &data)
{
    const qsizetype nul = data.indexOf('\0');
    return codepage::toUnicode(nul < 0 ? data : data.left(nul));
}

// The byte numbers follow one another without a separator: 1, 0, 255 gives "10255". A value of
// another type yields empty text.
QString listedData(const Value &value)
{
    if (value.type == RegistryStore::String)
        return textBeforeNul(value.data);
    QString numbers;
    if (value.type == RegistryStore::Binary || value.type == RegistryStore::DWord) {
        // char may be signed; without the cast a byte of 255 could show as -1.
        for (char byte : value.data)
            numbers += QString::number(uint8_t(byte));
    }
    return numbers;
}

} // namespace

// An empty folder name selects the shared standard store; any other gets a store of its own.
RegOperation::RegOperation(const QString &storeFolder)
    : m_store(storeFolder.isEmpty() ? RegistryStore::standard() : std::make_shared<RegistryStore>(storeFolder))
{
}

RegOperation::~RegOperation()
{
    closeKept();
}

bool RegOperation::record(int32_t result)
{
    m_lastResult = result;
    return result == RegistryStore::Success;
}

void RegOperation::closeKept()
{
    if (m_openKey != 0)
        m_store->closeKey(m_openKey);
    // Zeroing the handle keeps a later call or the destructor from closing the same key twice.
    m_openKey = 0;
}

bool RegOperation::onKey(QString &path, int access, const std::function<int32_t(int32_t)> &operation)
{
    Handle root = 0;
    Handle key = 0;
    // A path that SplitRegPath refuses never reaches the store, so lastResult() keeps its earlier
    // code. The kept key is not touched here.
    if (!SplitRegPath(path, root) || !record(m_store->openKey(root, path, RegistryStore::Access(access), key)))
        return false;
    const bool done = record(operation(key));
    // Closing records nothing, so lastResult() still holds the operation's own code.
    m_store->closeKey(key);
    return done;
}

std::optional<QString> RegOperation::GetStringValueA(const QString &subkey, const QString &Entry)
{
    QString path = subkey;
    Value value;
    if (!onKey(path, RegistryStore::Read, [&](Handle key) { return m_store->queryValue(key, Entry, value); }))
        return std::nullopt;
    const QString text = textBeforeNul(value.data);
    qsizetype leading = 0;
    while (leading < text.size() && text[leading] == u' ')
        ++leading;
    return text.sliced(leading);
}

uint8_t RegOperation::MCrDir(const QString &Cdir, const QString &Mpath)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // Empty parts are dropped, so "\a\\b/" gives the names a and b, and a leading separator cannot
    // make the path absolute.
    const QStringList names = Cdir.split(separators, Qt::SkipEmptyParts);
    if (!QFileInfo::exists(Mpath))
        return 1;
    // Checked before the path is joined, since such a name could lead out of Mpath.
    if (names.contains(QStringLiteral(".")) || names.contains(QStringLiteral("..")))
        throw fileAccessError();
    const QString target = QDir(Mpath).filePath(names.join(u'/'));
    if (QFileInfo::exists(target))
        return 2;
    if (!QDir().mkpath(target))
        throw fileAccessError();
    return 0;
}

bool RegOperation::CreateKey(const QString &subkey, bool IsClose)
{
    // Closing comes before the path is checked, so a failed call also leaves no key kept.
    closeKept();
    QString path = subkey;
    Handle root = 0;
    Handle key = 0;
    if (!SplitRegPath(path, root) || !record(m_store->createKey(root, path, key)))
        return false;
    if (IsClose)
        m_store->closeKey(key);
    else
        m_openKey = key;
    return true;
}

bool RegOperation::OpenKeyF(const QString &subkey, const QString &Op)
{
    closeKept();
    const QString letter = Op.toUpper();
    const auto access = letter == u"W" ? RegistryStore::Write
                        : letter == u"R" ? RegistryStore::Read
                                         : RegistryStore::ReadWrite;
    QString path = subkey;
    Handle root = 0;
    Handle key = 0;
    if (!SplitRegPath(path, root) || !record(m_store->openKey(root, path, access, key)))
        return false;
    m_openKey = key;
    return true;
}

bool RegOperation::SetDWORDValueA(const QString &subkey, const QString &Entry, int32_t Value)
{
    QString path = subkey;
    return onKey(path, RegistryStore::Write, [&](Handle key) { return m_store->setValue(key, Entry, dwordValue(Value)); });
}

// Works on the kept key, which must have been opened with write access.
bool RegOperation::SetDWORDVal(const QString &Entry, int32_t Value)
{
    return record(m_store->setValue(m_openKey, Entry, dwordValue(Value)));
}

std::optional<int32_t> RegOperation::GetDWORDValueA(const QString &subkey, const QString &Entry)
{
    QString path = subkey;
    Value value;
    const bool read = onKey(path, RegistryStore::Read, [&](Handle key) {
        const int32_t result = m_store->queryValue(key, Entry, value);
        // Judged inside the operation so that onKey records the code and reports the failure.
        return result == RegistryStore::Success && value.data.size() > 4 ? MoreData : result;
    });
    if (!read)
        return std::nullopt;
    // Shorter data is padded with zero bytes, which are the high ones: the two bytes 1, 2 read as
    // 513.
    value.data.resize(4, '\0');
    return qFromLittleEndian<int32_t>(value.data.constData());
}

bool RegOperation::SetBinaryValueA(const QString &subkey, const QString &Entry, const QByteArray &Value)
{
    QString path = subkey;
    return onKey(path, RegistryStore::Write,
                 [&](Handle key) { return m_store->setValue(key, Entry, {RegistryStore::Binary, Value}); });
}

bool RegOperation::SetBinaryVal(const QString &Entry, const QByteArray &Value)
{
    return record(m_store->setValue(m_openKey, Entry, {RegistryStore::Binary, Value}));
}

std::optional<QByteArray> RegOperation::GetBinaryValueA(QString &subkey, const QString &Entry)
{
    Value value;
    // The caller's own string is passed on and loses its root name, so it must be set afresh
    // before it can serve as a full path again.
    if (!onKey(subkey, RegistryStore::Read, [&](Handle key) { return m_store->queryValue(key, Entry, value); }))
        return std::nullopt;
    return value.data;
}

bool RegOperation::DeleteKey(QString &Keyname, const QString &Delkeyname)
{
    return onKey(Keyname, RegistryStore::Write, [&](Handle key) { return m_store->deleteKey(key, Delkeyname); });
}

bool RegOperation::SetStringValueA(const QString &subkey, const QString &Entry, const QString &Value)
{
    QString path = subkey;
    return onKey(path, RegistryStore::Write, [&](Handle key) { return m_store->setValue(key, Entry, stringValue(Value)); });
}

bool RegOperation::SetStringVal(const QString &Entry, const QString &Value)
{
    return record(m_store->setValue(m_openKey, Entry, stringValue(Value)));
}

bool RegOperation::DelReGval(const QString &Regval)
{
    return record(m_store->deleteValue(m_openKey, Regval));
}

bool RegOperation::DelRegValueA(const QString &subkey, const QString &Entry)
{
    QString path = subkey;
    return onKey(path, RegistryStore::Write, [&](Handle key) { return m_store->deleteValue(key, Entry); });
}

void RegOperation::GetSecurityReg()
{
    record(m_store->checkKey(m_openKey));
}

QString RegOperation::GetRegErrorText(int32_t code)
{
    switch (code) {
    case 2:
    case 1010:
        return QStringLiteral("Bad Key Name");
    case 4:
    case 1012:
        return QStringLiteral("Can't Read Key");
    case 5:
        return QStringLiteral("Access to this key is denied");
    case 8:
    case 14:
        return QStringLiteral("Out of memory");
    case 87:
        return QStringLiteral("Invalid Parameter");
    case 234:
        return QStringLiteral("There is more data than the buffer has been allocated to hold.");
    case 1009:
    case 1015:
        return QStringLiteral("The Registry Database is corrupt!");
    case 1011:
        return QStringLiteral("Can't Open Key");
    case 1013:
        return QStringLiteral("Can't Write Key");
    // Success has no text of its own: code 0 also lands here, so ask only after a failure.
    default:
        return QStringLiteral("Undefined Error Code:  ") + QString::number(code);
    }
}

bool RegOperation::ShowKeyValues(const QString &path)
{
    QString subkey = path;
    QList<std::pair<QString, Value>> values;
    if (!onKey(subkey, RegistryStore::Read, [&](Handle key) { return m_store->enumValues(key, values); }))
        return false;
    QString listing;
    for (const auto &[name, value] : values)
        listing += name.trimmed() + u'\r' + listedData(value);
    // The length is that of the listing before this suffix: a DWORD 1 named "A" lists as "A", a
    // carriage return and "1000", followed by a blank and 6.
    Prompt::current().message(listing + u' ' + QString::number(listing.size()));
    return true;
}

} // namespace varo
