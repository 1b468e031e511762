#include "picturesource.h"

#include <QFileInfo>
#include <QImageReader>

namespace varo {

namespace {

class RasterReader final : public PictureSource
{
public:
    Result load(const QString &path) const override
    {
        if (!QFileInfo(path).isFile())
            return {Missing, nullptr};
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        QImage image = reader.read();
        if (image.isNull())
            return {Unreadable, nullptr};
        return {Loaded, std::make_shared<const QImage>(std::move(image))};
    }
};

const PictureSource *installed = nullptr;

} // namespace

PictureSource::~PictureSource() = default;

const PictureSource &PictureSource::current()
{
    if (installed)
        return *installed;
    static const RasterReader reader;
    return reader;
}

const PictureSource *PictureSource::install(const PictureSource *source)
{
    const PictureSource *previous = installed;
    installed = source;
    return previous;
}

} // namespace varo
