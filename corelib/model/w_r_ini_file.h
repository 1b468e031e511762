#pragma once

#include "varo_core_export.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace varo {

class RegistryStore;

/*!
 * Reads and writes single keys of one section of an INI file, as the Windows
 * private-profile functions do (see IniDocument): the drawing parameters are
 * kept this way. Texts in the file are in the system code page.
 *
 * It also carries small utilities for hosts that share nothing with the INI
 * access: one registry value as text, temporary file names, cutting a text at
 * a terminator, the largest prime up to a number, and a byte obfuscation of
 * files and texts. The obfuscation hides text from a casual look and nothing
 * more: its key stream is fixed and public.
 */
class VARO_CORE_EXPORT W_R_InI_File
{
public:
    //! \a registryFolder is where GetRegEntry finds the registry store; empty
    //! means the user's own.
    explicit W_R_InI_File(const QString &registryFolder = QString());
    ~W_R_InI_File();

    //! The INI file, used as given (a name without a folder is in the working folder).
    QString Fname;
    //! The section GetString and WriString use.
    QString Lpname;

    //! The value of \a LpKeyname, at most 198 bytes of it in the code page and
    //! never half a character; \a defaultText when the file, section or key is
    //! missing or the value empty.
    QString GetString(const QString &LpKeyname, const QString &defaultText = QString()) const;
    //! Writes \a lpstring under \a LpKeyname, creating file, section and key as
    //! needed and keeping every other line. False when it could not be written
    //! or a name or value would break the file's lines.
    bool WriString(const QString &LpKeyname, const QString &lpstring) const;

    /*!
     * The registry value \a strValName of \a strSubKeys below the root named
     * \a strKey ("HKEY_CURRENT_USER", exact case), decoded from the code page
     * with every NUL removed, so the strings of a multi-string value run
     * together. \a lngType receives the value's type. An unknown root, a
     * missing key or value give an empty text and leave \a lngType alone.
     */
    QString GetRegEntry(const QString &strKey, const QString &strSubKeys, const QString &strValName,
                        int32_t &lngType) const;

    //! Writes \a f1 obfuscated into \a f2 (which ends where the source ends);
    //! the same call on the result gives the source back. False, creating
    //! nothing, when the source cannot be read or the destination written.
    static bool EncFile(const QString &f1, const QString &f2);
    /*!
     * \a f1 obfuscated as upper-case hexadecimal text, four digits per UTF-16
     * unit; with \a DecCode, such a text back to the original. Unscrambling
     * raises overflow (6) for anything but pairs of upper-case hexadecimal
     * digits and invalid argument (5) for a length that is not a multiple of four.
     */
    static QString EncStr(const QString &f1, bool DecCode = false);

    /*!
     * A temporary file name "<folder>/<first three characters of
     * \a lpPrefixString><four hex digits>.TMP" in \a lpTempFilename, the
     * folder being \a strDestPath or, when empty, the system's temporary
     * folder. With \a wUnique 0 a free number is found and the empty file
     * created; otherwise \a wUnique is the number and nothing is created.
     * False when the file could not be created or the prefix holds a "/".
     */
    static bool GetTempFile(QString strDestPath, const QString &lpPrefixString, int16_t wUnique,
                            QString &lpTempFilename);
    //! \a strString up to the first \a sTerm (whole when there is none, empty
    //! for an empty terminator). Raises overflow (6) when the terminator starts
    //! beyond character 32767, as the position is a 16-bit number.
    static QString StripTerms(const QString &strString, const QString &sTerm);
    //! The largest prime not above \a maxNum; 1 for 1, 0 below 1.
    static int32_t prime_number(int32_t maxNum);

private:
    std::shared_ptr<RegistryStore> m_registry;
};

} // namespace varo
