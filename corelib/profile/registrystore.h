#pragma once

#include "varo_core_export.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace varo {

class IniDocument;

/*!
 * A registry of our own in place of the Windows one: keys and typed values
 * under the predefined roots, kept as one INI file per root name
 * ("HKEY_CURRENT_USER.ini") in one folder. A key is a section named by its
 * path below the root; a value is "name=type:hex bytes", so every byte
 * survives. Key paths and value names are compared without regard to case.
 *
 * Calls follow the registry functions: keys are opened to handles, and each
 * call answers with a Windows result code (Success, or the reason it failed).
 * The predefined root handles are always open. Handles belong to this
 * store object; the standard store is shared by the whole process.
 * Not thread-safe: the class library calls it from the user-interface thread.
 */
class VARO_CORE_EXPORT RegistryStore
{
public:
    using Handle = int32_t;

    enum Result : int32_t {
        Success = 0,
        FileNotFound = 2,
        AccessDenied = 5,
        InvalidHandle = 6,
        Corrupt = 1009,
        BadKey = 1010,
        CantRead = 1012,
        CantWrite = 1013,
    };
    enum Access { Read = 1, Write = 2, ReadWrite = Read | Write };
    enum Type : uint32_t { String = 1, Binary = 3, DWord = 4, MultiString = 7 };

    struct Value
    {
        uint32_t type = Binary;
        QByteArray data;
    };

    //! A store in \a folder, which is created on the first write.
    explicit RegistryStore(const QString &folder);

    //! The store of the user's configuration folder, shared by the process.
    static std::shared_ptr<RegistryStore> standard();
    const QString &folder() const { return m_folder; }

    //! The predefined handle of a root name ("HKEY_CURRENT_USER"), compared
    //! exactly; 0 for any other text.
    static Handle rootKey(QStringView name);

    //! Opens \a subKey ("a\\b", empty for \a parent itself) below \a parent into \a key.
    int32_t openKey(Handle parent, const QString &subKey, Access access, Handle &key);
    //! Opens \a subKey for reading and writing, creating it and its parents as needed.
    int32_t createKey(Handle parent, const QString &subKey, Handle &key);
    int32_t closeKey(Handle key);
    //! Success when \a key is open.
    int32_t checkKey(Handle key) const;

    int32_t queryValue(Handle key, const QString &name, Value &value) const;
    int32_t setValue(Handle key, const QString &name, const Value &value);
    int32_t deleteValue(Handle key, const QString &name);
    //! Deletes \a subKey below \a key with its values; a key with sub-keys is refused.
    int32_t deleteKey(Handle key, const QString &subKey);
    //! All values of \a key in stored order.
    int32_t enumValues(Handle key, QList<std::pair<QString, Value>> &values) const;

private:
    struct OpenedKey
    {
        QString root;
        QStringList path;
        Access access = ReadWrite;
    };

    const OpenedKey *resolve(Handle key) const;
    //! Resolves \a key, checks that it grants \a access and still exists, and
    //! loads its root's file into \a document.
    int32_t openDocument(Handle key, Access access, const OpenedKey *&opened, IniDocument &document) const;
    //! Resolves \a parent, splits \a subKey into \a names and loads the root's file into \a document.
    int32_t openBelow(Handle parent, const QString &subKey, const OpenedKey *&base, QStringList &names,
                      IniDocument &document) const;
    int32_t load(const QString &root, IniDocument &document) const;
    int32_t save(const QString &root, const IniDocument &document) const;
    QString filePath(const QString &root) const;
    Handle remember(OpenedKey key);

    QString m_folder;
    std::map<Handle, OpenedKey> m_open;
    Handle m_nextHandle = 1;
};

} // namespace varo
