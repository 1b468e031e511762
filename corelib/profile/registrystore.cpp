/*
 * Carries out registry-style calls on INI files: a handle stands for a root and a path, the path
 * becomes a section name, and a value becomes its type and hex bytes. Calls that look at or change
 * keys load the root's whole file into a fresh IniDocument, and a change is written back before
 * the call returns, so no document is kept between calls. openKey() and createKey() start in
 * openBelow(), the calls on an opened key in openDocument(); a nonzero result from either ends the
 * call, since Success is 0.
 */
#include "registrystore.h"

#include "inidocument.h"

#include <QDir>
#include <QStandardPaths>
#include <array>

namespace varo {

namespace {

// In the order of their predefined handles, 0x80000000 upwards.
constexpr std::array<QStringView, 7> RootNames = {
    u"HKEY_CLASSES_ROOT", u"HKEY_CURRENT_USER", u"HKEY_LOCAL_MACHINE", u"HKEY_USERS",
    u"HKEY_PERFORMANCE_DATA", u"HKEY_CURRENT_CONFIG", u"HKEY_DYN_DATA"};
// Does not fit the signed Handle, so the roots become negative handles (HKEY_CURRENT_USER is
// 0x80000001, or -2147483647) and stay apart from those remember() counts up from 1.
constexpr uint32_t FirstRootHandle = 0x80000000u;

// Characters that would end or bend an INI name become %HH; the rest, Chinese
// included, stay readable.
bool needsEscape(QChar c)
{
    // Blanks are included because the INI format ignores them around names, and "%" so that a
    // literal "%41" does not come back as "A".
    return c.unicode() <= u' ' || c.unicode() == 0x7F || QStringView(u"%=[];\\").contains(c);
}

// What needsEscape() picks is at most 0x7F, so two digits are enough: "=" gives "%3D", a tab the
// padded "%09".
QString escapeName(QStringView name)
{
    QString out;
    for (QChar c : name) {
        if (needsEscape(c))
            out += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

// Empty text passes, which decodeValue() needs for a value without data.
bool isHex(QStringView text)
{
    for (QChar c : text) {
        if (!c.isDigit() && (c.toUpper() < u'A' || c.toUpper() > u'F'))
            return false;
    }
    return true;
}

QString unescapeName(QStringView name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A "%" without two hex digits behind it stays as it is; "a%3Db" gives "a=b".
        if (name[i] == u'%' && i + 2 < name.size() && isHex(name.sliced(i + 1, 2))) {
            out += QChar(name.sliced(i + 1, 2).toUShort(nullptr, 16));
            i += 2;
        } else {
            out += name[i];
        }
    }
    return out;
}

// Names are escaped before they are joined, so a backslash in the result only separates levels:
// "My App" and "x" give "My%20App\x".
QString sectionName(const QStringList &path)
{
    QStringList escaped;
    for (const QString &name : path)
        escaped.append(escapeName(name));
    return escaped.join(u'\\');
}

// "a\b" into its names; false for an empty name inside ("a\\b", "\a").
bool splitPath(const QString &subKey, QStringList &names)
{
    // Empty text is handled first because split() would return one empty name for it, which the
    // check below refuses.
    names = subKey.isEmpty() ? QStringList() : subKey.split(u'\\');
    return !names.contains(QString());
}

bool keyExists(const IniDocument &document, const QStringList &path)
{
    // A root exists even without a section or a file.
    return path.isEmpty() || document.hasSection(sectionName(path));
}

bool hasSubKeys(const IniDocument &document, const QStringList &path)
{
    // The closing backslash keeps siblings out: "A\" matches "A\B" but not "AB".
    const QString prefix = sectionName(path) + u'\\';
    for (const QString &section : document.sections()) {
        if (path.isEmpty() ? !section.isEmpty() : section.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// A DWord with the bytes 01 00 00 00 becomes "4:01000000".
QString encodeValue(const RegistryStore::Value &value)
{
    return QString::number(value.type) + u':' + QString::fromLatin1(value.data.toHex().toUpper());
}

bool decodeValue(QStringView text, RegistryStore::Value &value)
{
    const qsizetype colon = text.indexOf(u':');
    bool ok = false;
    // Without a colon, or with nothing before it, ok stays false; the slice below is still in
    // range, as -1 + 1 is 0.
    value.type = colon > 0 ? text.left(colon).toUInt(&ok) : 0;
    const QStringView hex = text.sliced(colon + 1);
    // Must come before fromHex(), which skips invalid characters instead of failing.
    if (!ok || hex.size() % 2 != 0 || !isHex(hex))
        return false;
    value.data = QByteArray::fromHex(hex.toLatin1());
    return true;
}

} // namespace

RegistryStore::RegistryStore(const QString &folder)
    : m_folder(folder)
{
}

std::shared_ptr<RegistryStore> RegistryStore::standard()
{
    static const auto store = std::make_shared<RegistryStore>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/varo/registry");
    return store;
}

RegistryStore::Handle RegistryStore::rootKey(QStringView name)
{
    for (size_t i = 0; i < RootNames.size(); ++i) {
        if (RootNames[i] == name)
            return Handle(FirstRootHandle + i);
    }
    return 0;
}

const RegistryStore::OpenedKey *RegistryStore::resolve(Handle key) const
{
    // Roots have an empty path and the default ReadWrite access, so they pass through the same
    // code as opened keys without an entry in m_open.
    static const std::array<OpenedKey, RootNames.size()> roots = [] {
        std::array<OpenedKey, RootNames.size()> keys;
        for (size_t i = 0; i < RootNames.size(); ++i)
            keys[i].root = RootNames[i].toString();
        return keys;
    }();
    // One unsigned subtraction tests both bounds: 0x80000002 gives 2, while handle 1 wraps to
    // 0x80000001 and is looked up in the map.
    const uint32_t offset = uint32_t(key) - FirstRootHandle;
    if (offset < roots.size())
        return &roots[offset];
    const auto found = m_open.find(key);
    return found == m_open.end() ? nullptr : &found->second;
}

QString RegistryStore::filePath(const QString &root) const
{
    return m_folder + u'/' + root + u".ini";
}

int32_t RegistryStore::load(const QString &root, IniDocument &document) const
{
    return document.load(filePath(root)) ? Success : CantRead;
}

int32_t RegistryStore::save(const QString &root, const IniDocument &document) const
{
    // mkpath() also succeeds when the folder is already there.
    return QDir().mkpath(m_folder) && document.save(filePath(root)) ? Success : CantWrite;
}

RegistryStore::Handle RegistryStore::remember(OpenedKey key)
{
    // Closing a handle does not free its number for the next key, so a stale handle does not reach
    // another key.
    const Handle handle = m_nextHandle++;
    m_open.emplace(handle, std::move(key));
    return handle;
}

int32_t RegistryStore::openBelow(Handle parent, const QString &subKey, const OpenedKey *&base,
                                 QStringList &names, IniDocument &document) const
{
    base = resolve(parent);
    if (!base)
        return InvalidHandle;
    if (!splitPath(subKey, names))
        return BadKey;
    // A missing file loads as an empty document, so opening a key below an unwritten root ends in
    // FileNotFound, not CantRead.
    return load(base->root, document);
}

int32_t RegistryStore::openKey(Handle parent, const QString &subKey, Access access, Handle &key)
{
    const OpenedKey *base = nullptr;
    QStringList names;
    IniDocument document;
    if (const int32_t result = openBelow(parent, subKey, base, names, document))
        return result;
    if (!keyExists(document, base->path + names))
        return FileNotFound;
    // Root and path are copied, so the new handle outlives its parent's.
    key = remember({base->root, base->path + names, access});
    return Success;
}

int32_t RegistryStore::createKey(Handle parent, const QString &subKey, Handle &key)
{
    const OpenedKey *base = nullptr;
    QStringList names;
    IniDocument document;
    if (const int32_t result = openBelow(parent, subKey, base, names, document))
        return result;
    QStringList path = base->path;
    bool added = false;
    for (const QString &name : names) {
        path.append(name);
        // Has to be asked before addSection(), after which the key would be found. Creating "A\B"
        // where only "A" exists adds one section.
        added = !keyExists(document, path) || added;
        document.addSection(sectionName(path));
    }
    // The file is left alone when every level was there; a failed save gives out no handle.
    if (added) {
        if (const int32_t result = save(base->root, document))
            return result;
    }
    key = remember({base->root, path, ReadWrite});
    return Success;
}

int32_t RegistryStore::closeKey(Handle key)
{
    if (resolve(key) == nullptr)
        return InvalidHandle;
    // Finds nothing for a root handle, which therefore stays usable after a successful close.
    m_open.erase(key);
    return Success;
}

int32_t RegistryStore::checkKey(Handle key) const
{
    return resolve(key) ? Success : InvalidHandle;
}

int32_t RegistryStore::openDocument(Handle key, Access access, const OpenedKey *&opened,
                                    IniDocument &document) const
{
    opened = resolve(key);
    if (!opened)
        return InvalidHandle;
    // Every requested bit must be granted: a key opened with Read (1) and asked for Write (2)
    // gives 0 and is denied.
    if ((opened->access & access) != access)
        return AccessDenied;
    if (const int32_t result = load(opened->root, document))
        return result;
    // Tested on each call, because the key may have been deleted through another handle since it
    // was opened.
    return keyExists(document, opened->path) ? Success : FileNotFound;
}

int32_t RegistryStore::queryValue(Handle key, const QString &name, Value &value) const
{
    const OpenedKey *opened = nullptr;
    IniDocument document;
    if (const int32_t result = openDocument(key, Read, opened, document))
        return result;
    const auto text = document.value(sectionName(opened->path), escapeName(name));
    if (!text)
        return FileNotFound;
    // decodeValue() may set the type before it fails, so value counts only on Success.
    return decodeValue(*text, value) ? Success : Corrupt;
}

int32_t RegistryStore::setValue(Handle key, const QString &name, const Value &value)
{
    const OpenedKey *opened = nullptr;
    IniDocument document;
    if (const int32_t result = openDocument(key, Write, opened, document))
        return result;
    document.setValue(sectionName(opened->path), escapeName(name), encodeValue(value));
    return save(opened->root, document);
}

int32_t RegistryStore::deleteValue(Handle key, const QString &name)
{
    const OpenedKey *opened = nullptr;
    IniDocument document;
    if (const int32_t result = openDocument(key, Write, opened, document))
        return result;
    if (!document.removeKey(sectionName(opened->path), escapeName(name)))
        return FileNotFound;
    return save(opened->root, document);
}

int32_t RegistryStore::deleteKey(Handle key, const QString &subKey)
{
    const OpenedKey *opened = nullptr;
    IniDocument document;
    QStringList names;
    if (const int32_t result = openDocument(key, Write, opened, document))
        return result;
    // An empty subKey would mean the opened key itself, which is not deleted through its own
    // handle.
    if (!splitPath(subKey, names) || names.isEmpty())
        return BadKey;
    const QStringList path = opened->path + names;
    if (!keyExists(document, path))
        return FileNotFound;
    // Only one section is removed below, so sub-keys would be left without their parent.
    if (hasSubKeys(document, path))
        return AccessDenied;
    // Handles open on the deleted key stay in m_open; value calls on them answer FileNotFound
    // unless the key is created again.
    document.removeSection(sectionName(path));
    return save(opened->root, document);
}

int32_t RegistryStore::enumValues(Handle key, QList<std::pair<QString, Value>> &values) const
{
    const OpenedKey *opened = nullptr;
    IniDocument document;
    if (const int32_t result = openDocument(key, Read, opened, document))
        return result;
    // Cleared only once the key is open, so an earlier failure leaves the caller's list alone; a
    // corrupt entry leaves those decoded before it.
    values.clear();
    for (const auto &[name, text] : document.entries(sectionName(opened->path))) {
        Value value;
        if (!decodeValue(text, value))
            return Corrupt;
        values.append({unescapeName(name), value});
    }
    return Success;
}

} // namespace varo
