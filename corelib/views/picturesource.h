#pragma once

#include "varo_core_export.h"

#include <QImage>
#include <QString>
#include <memory>

namespace varo {

/*!
 * The seam through which picture notes load their files. The default reads
 * the raster formats Qt knows (bmp, jpg, ico, png ...); the control installs
 * one that also plays Windows metafiles. Tests may install their own.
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

    virtual ~PictureSource();

    //! Loads \a path, telling a missing file from one that is not a picture.
    virtual Result load(const QString &path) const = 0;

    //! The source in use: the one installed last, else the raster reader.
    static const PictureSource &current();
    //! Makes \a source current (not owned; nullptr goes back to the raster reader). Returns the previous one.
    static const PictureSource *install(const PictureSource *source);
};

} // namespace varo
