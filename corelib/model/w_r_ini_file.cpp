/*
 * Reads and writes single INI values by loading the whole file into an IniDocument on each call,
 * so nothing is cached and a write rewrites the file. Registry reads go through a RegistryStore,
 * either the standard one or one built for a given folder. The remaining methods are static and
 * share no state: EncFile and EncStr run one self-inverse XOR over file bytes or UTF-16 bytes, and
 * the others make temporary names, cut texts and search for primes.
 */
#include "w_r_ini_file.h"

#include "base/codepage.h"
#include "base/vberror.h"
#include "profile/inidocument.h"
#include "profile/registrystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace varo {

namespace {

// GetPrivateProfileString's buffer held 199 bytes with the terminator.
constexpr qsizetype MaxValueBytes = 198;
// StripTerms keeps the position of the terminator in a 16-bit number.
constexpr qsizetype MaxTermPosition = 32767;

/*
 * XORs every byte with the key stream: obfuscation, not encryption. The
 * stream is the top byte of a 24-bit linear congruential generator,
 * x' = (1140671485 x + 12820163) mod 2^24, the values x / 2^24 being uniform
 * in [0, 1) and the key byte their integer part times 256. Every call starts
 * again from the fixed seed, so the same call undoes it. Changing generator
 * or seed makes older scrambled data unreadable.
 */
void obfuscate(QByteArray &bytes)
{
    constexpr uint32_t Seed = 0x5A3C;
    uint32_t state = Seed;
    for (char &byte : bytes) {
        // The 32-bit product may wrap without harm: the mask keeps the low 24 bits, and 2^24
        // divides 2^32.
        state = (state * 1140671485u + 12820163u) & 0xFFFFFFu;
        byte = char(uint8_t(byte) ^ uint8_t(state >> 16));
    }
}

QByteArray utf16Bytes(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        // The low byte goes first whatever the machine's byte order, so scrambled text can be
        // exchanged; fromUtf16Bytes relies on the same order.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString fromUtf16Bytes(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8)));
    return text;
}

int upperHexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    throw VbError(VbError::Overflow);
}

QByteArray fromUpperHex(const QString &text)
{
    if (text.size() % 4 != 0)
        throw VbError(VbError::InvalidArgument);
    QByteArray bytes(text.size() / 2, Qt::Uninitialized);
    // Two digits make one byte, the first being the high half: "3C" gives 3 * 16 + 12 = 60.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(upperHexDigit(text[2 * i]) << 4 | upperHexDigit(text[2 * i + 1]));
    return bytes;
}

bool isPrime(int32_t n)
{
    if (n < 4)
        return n > 1;
    if (n % 2 == 0)
        return false;
    // The divisor is 64 bits wide because its square can pass the 32-bit range: for n = 2147483647
    // the loop ends at d = 46341, whose square is 2147488281.
    for (int64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0)
            return false;
    }
    return true;
}

QString tempFileName(const QString &folder, const QString &prefix, uint16_t number)
{
    // Prefix "abc" and number 26 give "abc001A.TMP"; only the digits are upper-cased, not the
    // prefix.
    return QDir(folder).filePath(prefix + QString::number(number, 16).toUpper().rightJustified(4, u'0')
                                 + u".TMP");
}

} // namespace

W_R_InI_File::W_R_InI_File(const QString &registryFolder)
    : m_registry(registryFolder.isEmpty() ? RegistryStore::standard()
                                          : std::make_shared<RegistryStore>(registryFolder))
{
}

W_R_InI_File::~W_R_InI_File() = default;

QString W_R_InI_File::GetString(const QString &LpKeyname, const QString &defaultText) const
{
    IniDocument document;
    // A file that doesn't exist loads as an empty document, so its default comes from the failed
    // lookup below, not from here.
    if (!document.load(Fname))
        return defaultText;
    const std::optional<QString> value = document.value(Lpname, LpKeyname);
    if (!value || value->isEmpty())
        return defaultText;
    return codepage::leftBytes(*value, MaxValueBytes);
}

bool W_R_InI_File::WriString(const QString &LpKeyname, const QString &lpstring) const
{
    IniDocument document;
    // The order matters: a file that exists but can't be opened stops the chain before save(),
    // which would otherwise replace its contents with the new key alone.
    return !Fname.isEmpty() && document.load(Fname) && document.setValue(Lpname, LpKeyname, lpstring)
           && document.save(Fname);
}

QString W_R_InI_File::GetRegEntry(const QString &strKey, const QString &strSubKeys, const QString &strValName,
                                  int32_t &lngType) const
{
    const RegistryStore::Handle root = RegistryStore::rootKey(strKey);
    RegistryStore::Handle key = 0;
    if (root == 0 || m_registry->openKey(root, strSubKeys, RegistryStore::Read, key) != RegistryStore::Success)
        return QString();
    RegistryStore::Value value;
    const int32_t result = m_registry->queryValue(key, strValName, value);
    // Closed before the result is looked at, so a failed query releases the key too.
    m_registry->closeKey(key);
    if (result != RegistryStore::Success)
        return QString();
    lngType = int32_t(value.type);
    // No trail byte of a double-byte character is 0, so the NULs go before decoding.
    return codepage::toUnicode(value.data.replace('\0', QByteArray()));
}

bool W_R_InI_File::EncFile(const QString &f1, const QString &f2)
{
    QFile source(f1);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    // The source is fully in memory and closed before the destination is opened, so both names may
    // be the same file.
    source.close();
    obfuscate(bytes);
    QSaveFile destination(f2);
    // Without the commit QSaveFile discards what was written, so a short write leaves an existing
    // destination as it was.
    return destination.open(QIODevice::WriteOnly) && destination.write(bytes) == bytes.size()
           && destination.commit();
}

QString W_R_InI_File::EncStr(const QString &f1, bool DecCode)
{
    if (DecCode) {
        QByteArray bytes = fromUpperHex(f1);
        obfuscate(bytes);
        return fromUtf16Bytes(bytes);
    }
    QByteArray bytes = utf16Bytes(f1);
    // The key stream begins 06 87, so "A", bytes 41 00, becomes "4787".
    obfuscate(bytes);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

bool W_R_InI_File::GetTempFile(QString strDestPath, const QString &lpPrefixString, int16_t wUnique,
                               QString &lpTempFilename)
{
    // The prefix names the start of a file, never a folder to go to.
    const QString prefix = lpPrefixString.left(3);
    if (prefix.contains(u'/'))
        return false;
    if (strDestPath.isEmpty())
        strDestPath = QDir::tempPath();
    if (wUnique != 0) {
        // The cast reads a negative number as its unsigned 16-bit value: -1 gives FFFF.
        lpTempFilename = tempFileName(strDestPath, prefix, uint16_t(wUnique));
        return true;
    }
    const uint32_t start = QRandomGenerator::global()->bounded(0xFFFFu);
    for (uint32_t i = 0; i < 0xFFFFu; ++i) {
        // Runs through 1 to 65535 once each from a random start, wrapping past 0, which is the
        // caller's sign for "find one": start 65534 gives 65535, then 1.
        const QString name = tempFileName(strDestPath, prefix, uint16_t((start + i) % 0xFFFFu + 1));
        QFile file(name);
        // NewOnly fails on an existing file, so checking and claiming the name are one step and
        // two callers can't both get it.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            lpTempFilename = name;
            return true;
        }
        if (!QFileInfo::exists(name))
            return false; // not taken, so the folder refuses it
    }
    return false;
}

QString W_R_InI_File::StripTerms(const QString &strString, const QString &sTerm)
{
    const qsizetype position = strString.indexOf(sTerm);
    // The index is 0-based, so a match at 32766 still cuts the text and one at 32767 raises. No
    // match is -1 and passes.
    if (position >= MaxTermPosition)
        throw VbError(VbError::Overflow);
    return position < 0 ? strString : strString.left(position);
}

int32_t W_R_InI_File::prime_number(int32_t maxNum)
{
    if (maxNum < 1)
        return 0;
    int32_t candidate = maxNum;
    // From 10 the search tries 10, 9 and 8 and stops at 7. As 2 is prime, it goes down to 1 only
    // when it started there.
    while (candidate > 1 && !isPrime(candidate))
        --candidate;
    return candidate;
}

} // namespace varo
