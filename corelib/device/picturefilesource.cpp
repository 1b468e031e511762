/*
 * Adapts Picture's file loading to the notes' result type: a loaded picture is handed back as a
 * shared read-only image, and either failure as its status with a null image.
 */
#include "device/picturefilesource.h"

#include "device/picture.h"

namespace varo {

PictureFileSource::PictureFileSource(const QString &planFolder)
    : m_planFolder(planFolder)
{
}

PictureSource::Result PictureFileSource::load(const QString &path) const
{
    Picture picture;
    switch (Picture::load(path, m_planFolder, picture)) {
    case Picture::Status::Loaded:
        return {Loaded, std::make_shared<const QImage>(picture.toImage())};
    case Picture::Status::Missing:
        return {Missing, nullptr};
    case Picture::Status::Unreadable:
        break;
    }
    return {Unreadable, nullptr};
}

} // namespace varo
