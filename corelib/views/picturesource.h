#pragma once

#include "varo_core_export.h"

#include <QImage>
#include <QString>
#include <memory>

namespace varo {

/*!
 * The seam through which picture notes load their files. The default reads
 * the raster formats Qt knows (bmp, jpg, ico, png ...) by readImage; the
 * control installs the drawing layer's PictureFileSource, which takes
 * relative paths in the plan folder, plays Windows metafiles and reads the
 * rest by readImage too. Tests may install their own.
 */
class VARO_CORE_EXPORT PictureSource
{
public:
    enum Status { Loaded, Missing, Unreadable };
    struct Result
    {
        Status status = Missing;
        std::shared_ptr<const QImage> picture;
    };

    //! Images larger than this on a side are refused unread.
    static constexpr int MaxSide = 8192;

    virtual ~PictureSource();

    //! The one rule for raster pictures from plan files: only a regular file
    //! is opened, and an image beyond MaxSide is refused before it is read.
    static Result readImage(const QString &file);

    //! Loads \a path, telling a missing file from one that is not a picture.
    virtual Result load(const QString &path) const = 0;

    //! The source in use: the one installed last, else the raster reader.
    static const PictureSource &current();
    //! Makes \a source current (not owned; nullptr goes back to the raster reader). Returns the previous one.
    static const PictureSource *install(const PictureSource *source);
};

} // namespace varo
