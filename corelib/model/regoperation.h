#pragma once

#include "varo_core_export.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace varo {

class RegistryStore;

/*!
 * Registry access for hosts, over the registry-style store of the class
 * library (RegistryStore): one INI-format file per root under the user's
 * configuration folder, or under the folder given at construction.
 *
 * Keys are named by full paths, "HKEY_CURRENT_USER\\Software\\Maker": a root
 * name spelled exactly as Windows spells it, then the path below it; a root
 * name alone addresses the root. A path that does not begin with "HKEY_",
 * that ends with "\\" or whose root is not one of the seven gets nothing done.
 * Failures show in the results only: false, or no value. lastResult() and
 * GetRegErrorText() say why.
 *
 * One key can stay open between calls as OpenKey, for the members without a
 * path; it is closed when another is kept and when the object goes.
 */
class VARO_CORE_EXPORT RegOperation
{
public:
    explicit RegOperation(const QString &storeFolder = QString());
    ~RegOperation();
    RegOperation(const RegOperation &) = delete;
    RegOperation &operator=(const RegOperation &) = delete;

    //! The handle of the kept key, 0 when none. A handle set here is used
    //! and later closed like one this object opened.
    int32_t OpenKey() const { return m_openKey; }
    void setOpenKey(int32_t handle) { m_openKey = handle; }

    //! The string value without its terminating NUL (and anything after one)
    //! and without leading blanks.
    std::optional<QString> GetStringValueA(const QString &subkey, const QString &Entry);
    /*!
     * Creates the folders of \a Cdir (names joined by "\\" or "/") below the
     * existing folder \a Mpath: 0 when created, 1 when \a Mpath is missing,
     * 2 when the whole path is there already. A name "." or ".." or a
     * folder that cannot be created raises the file error (75).
     */
    uint8_t MCrDir(const QString &Cdir, const QString &Mpath);
    //! Creates or opens the key; with \a IsClose false it stays open as OpenKey.
    //! Any kept key is closed first.
    bool CreateKey(const QString &subkey, bool IsClose = true);
    //! Opens the key as OpenKey: \a Op "W" (any case) for writing, "R" for
    //! reading, anything else for both. Any kept key is closed first.
    bool OpenKeyF(const QString &subkey, const QString &Op);
    bool SetDWORDValueA(const QString &subkey, const QString &Entry, int32_t Value);
    bool SetDWORDVal(const QString &Entry, int32_t Value);
    //! The value's first four bytes as a little-endian number; none for longer data.
    std::optional<int32_t> GetDWORDValueA(const QString &subkey, const QString &Entry);
    bool SetBinaryValueA(const QString &subkey, const QString &Entry, const QByteArray &Value);
    bool SetBinaryVal(const QString &Entry, const QByteArray &Value);
    //! Every byte of the value. \a subkey is left holding the path below the root.
    std::optional<QByteArray> GetBinaryValueA(QString &subkey, const QString &Entry);
    //! Deletes \a Delkeyname, with its values, below \a Keyname; a key with
    //! sub-keys, or one that is not there, is not deleted. \a Keyname is left
    //! holding the path below the root.
    bool DeleteKey(QString &Keyname, const QString &Delkeyname);
    //! Stores \a Value's code-page bytes and a terminating NUL.
    bool SetStringValueA(const QString &subkey, const QString &Entry, const QString &Value);
    bool SetStringVal(const QString &Entry, const QString &Value);
    bool DelReGval(const QString &Regval);
    bool DelRegValueA(const QString &subkey, const QString &Entry);
    //! Checks that OpenKey is open; the answer goes to lastResult(). The
    //! store keeps no security descriptors.
    void GetSecurityReg();

    //! The result code of the latest store call, 0 for success.
    int32_t lastResult() const { return m_lastResult; }
    //! The message for a result code.
    static QString GetRegErrorText(int32_t code);
    /*!
     * Diagnostic: shows every value of the key in one message, each name
     * followed by a carriage return and its data (the text of a string, the
     * decimal bytes of a binary or DWORD value), then the listing's length.
     * False, showing nothing, when the key cannot be opened.
     */
    bool ShowKeyValues(const QString &path);

private:
    //! Splits \a path (leaving the part below the root in it), opens its key
    //! with \a access, runs \a operation on the handle and closes the key.
    bool onKey(QString &path, int access, const std::function<int32_t(int32_t)> &operation);
    //! Keeps \a result as the last result; true for success.
    bool record(int32_t result);
    void closeKept();

    std::shared_ptr<RegistryStore> m_store;
    int32_t m_openKey = 0;
    int32_t m_lastResult = 0;
};

} // namespace varo
