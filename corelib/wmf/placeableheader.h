#pragma once

#include "varo_core_export.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace varo::wmf {

/*!
 * The 22-byte header in front of a placeable metafile file: key, bounding
 * box, units per inch and the checksum over the words before it.
 */
struct VARO_CORE_EXPORT PlaceableHeader
{
    static constexpr qsizetype Size = 22;
    static constexpr uint32_t Key = 0x9AC6CDD7;

    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;
    uint16_t inch = 96;

    //! The header of a picture \a xExt x \a yExt units at \a inch units per
    //! inch; none when a value does not fit its 16-bit field.
    static std::optional<PlaceableHeader> forExtent(int xExt, int yExt, int inch);
    //! The header at the start of \a bits; none without the key or with a wrong checksum.
    static std::optional<PlaceableHeader> read(const QByteArray &bits);

    //! XOR of the ten 16-bit words before the checksum.
    uint16_t checksum() const;
    QByteArray bytes() const;

    //! Writes the header and \a metafile to \a path as one new file that
    //! replaces the old only once it is complete (FileReplacement). False,
    //! with \a error set, when it could not be written or \a path is no
    //! regular file; the old file is then left as it was.
    bool save(const QString &path, const QByteArray &metafile, QString *error = nullptr) const;

private:
    //! The twenty bytes before the checksum.
    QByteArray head() const;
};

} // namespace varo::wmf
