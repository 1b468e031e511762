#include "picturesource.h"

#include <QFileInfo>
#include <QImageReader>
#include <atomic>

namespace varo {

namespace {

class RasterReader final : public PictureSource
{
public:
    Result load(const QString &path) const override { return readImage(path); }
};

// Memory an image may take while it is read, in megabytes.
constexpr int ImageAllocationLimit = 4 * PictureSource::MaxSide * PictureSource::MaxSide / (1024 * 1024);

// Read by controls on any thread while a host may install another.
std::atomic<const PictureSource *> installed = nullptr;

} // namespace

PictureSource::~PictureSource() = default;

PictureSource::Result PictureSource::readImage(const QString &file)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists())
        return {Missing, nullptr};
    if (!info.isFile())
        return {Unreadable, nullptr}; // folders, devices and pipes are no pictures
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(ImageAllocationLimit);
    const QSize size = reader.size();
    if (!reader.canRead() || size.width() > MaxSide || size.height() > MaxSide)
        return {Unreadable, nullptr};
    QImage image = reader.read();
    if (image.isNull())
        return {Unreadable, nullptr};
    return {Loaded, std::make_shared<const QImage>(std::move(image))};
}

const PictureSource &PictureSource::current()
{
    if (const PictureSource *chosen = installed.load())
        return *chosen;
    static const RasterReader reader;
    return reader;
}

const PictureSource *PictureSource::install(const PictureSource *source)
{
    return installed.exchange(source);
}

} // namespace varo
