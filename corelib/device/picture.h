#pragma once

#include "varo_core_export.h"
#include "views/picturesource.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace varo {

namespace gfx {
class Surface;
}

/*!
 * A picture loaded from a file for a picture note: a bitmap, JPEG, PNG or
 * icon as an image, a Windows metafile as its records, so that it is drawn
 * as lines and text again on every target, the metafile export included.
 * Files come from plan files written elsewhere: only regular files are
 * opened, and images are read by PictureSource::readImage, the one rule for
 * pictures, which refuses those larger than MaxSide on a side unread.
 */
class VARO_CORE_EXPORT Picture
{
public:
    enum class Status { Loaded, Missing, Unreadable };

    static constexpr int MaxSide = PictureSource::MaxSide;

    //! Loads \a path into \a out; a relative path is taken in \a planFolder.
    static Status load(const QString &path, const QString &planFolder, Picture &out);

    bool isNull() const { return m_image.isNull() && m_metafile.isEmpty(); }
    //! Size in pixels; a metafile's from its placeable header at 96 pixels an inch.
    QSize size() const { return m_size; }
    void draw(gfx::Surface &surface, const QRect &target) const;
    //! The picture as an image of its size; a metafile played into it on white.
    QImage toImage() const;

private:
    static Status loadMetafile(const QString &file, Picture &out);

    QImage m_image;
    QByteArray m_metafile;
    QSize m_size;
};

} // namespace varo
