#include "device/picture.h"

#include "device/recordingsurface.h"
#include "platform/wmf/placeableheader.h"
#include "platform/wmf/wmfplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace varo {

namespace {

// A metafile larger than this is no picture note.
constexpr qint64 MaxMetafileBytes = 32 * 1024 * 1024;
// Memory an image may take while it is read, in megabytes.
constexpr int ImageAllocationLimit = 4 * Picture::MaxSide * Picture::MaxSide / (1024 * 1024);

} // namespace

Picture::Status Picture::load(const QString &path, const QString &planFolder, Picture &out)
{
    out = Picture();
    const QString file = QDir::isRelativePath(path) ? QDir(planFolder).absoluteFilePath(path) : path;
    const QFileInfo info(file);
    if (path.isEmpty() || !info.exists())
        return Status::Missing;
    if (!info.isFile())
        return Status::Unreadable; // folders, devices and pipes are no pictures
    if (info.suffix().compare(QStringLiteral("wmf"), Qt::CaseInsensitive) == 0)
        return loadMetafile(file, out);

    QImageReader reader(file);
    reader.setAllocationLimit(ImageAllocationLimit);
    const QSize size = reader.size();
    if (!reader.canRead() || size.width() > MaxSide || size.height() > MaxSide)
        return Status::Unreadable;
    QImage image = reader.read();
    if (image.isNull())
        return Status::Unreadable;
    out.m_size = image.size();
    out.m_image = std::move(image);
    return Status::Loaded;
}

Picture::Status Picture::loadMetafile(const QString &file, Picture &out)
{
    QFile f(file);
    if (f.size() > MaxMetafileBytes || !f.open(QIODevice::ReadOnly))
        return Status::Unreadable;
    const QByteArray bits = f.readAll();
    gfx::RecordingSurface probe;
    const auto header = wmf::PlaceableHeader::read(bits);
    if (!header || !wmf::WmfPlayer::play(bits, probe))
        return Status::Unreadable;
    const int inch = header->inch ? header->inch : 96;
    out.m_size = QSize((header->right - header->left) * 96 / inch, (header->bottom - header->top) * 96 / inch);
    out.m_metafile = bits;
    return Status::Loaded;
}

void Picture::draw(gfx::Surface &surface, const QRect &target) const
{
    if (!m_metafile.isEmpty())
        wmf::WmfPlayer::play(m_metafile, surface, target);
    else if (!m_image.isNull())
        surface.drawImage(target, m_image);
}

} // namespace varo
