/*
 * Loads a picture from a file, either as an image or as a metafile kept in its raw bytes, and
 * draws it on a surface or renders it to an image. A metafile is played once at loading to check
 * it and again at each drawing, so it scales to the target.
 */
#include "device/picture.h"

#include "device/paintersurface.h"
#include "device/recordingsurface.h"
#include "wmf/placeableheader.h"
#include "device/wmfplayer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varo {

namespace {

// A metafile larger than this is no picture note.
constexpr qint64 MaxMetafileBytes = 32 * 1024 * 1024;

} // namespace

Picture::Status Picture::load(const QString &path, const QString &planFolder, Picture &out)
{
    // Cleared first, so a failed load leaves an empty picture and not the previous one.
    out = Picture();
    const QString file = QDir::isRelativePath(path) ? QDir(planFolder).absoluteFilePath(path) : path;
    const QFileInfo info(file);
    if (path.isEmpty() || !info.exists())
        return Status::Missing;
    if (!info.isFile())
        return Status::Unreadable; // folders, devices and pipes are no pictures
    // The suffix alone picks the metafile path, not the content.
    if (info.suffix().compare(QStringLiteral("wmf"), Qt::CaseInsensitive) == 0)
        return loadMetafile(file, out);

    const PictureSource::Result read = PictureSource::readImage(file);
    if (read.status != PictureSource::Loaded)
        return Status::Unreadable;
    out.m_image = *read.picture;
    out.m_size = out.m_image.size();
    return Status::Loaded;
}

Picture::Status Picture::loadMetafile(const QString &file, Picture &out)
{
    QFile f(file);
    // The size is checked before the whole file is read into memory.
    if (f.size() > MaxMetafileBytes || !f.open(QIODevice::ReadOnly))
        return Status::Unreadable;
    const QByteArray bits = f.readAll();
    gfx::RecordingSurface probe;
    const auto header = wmf::PlaceableHeader::read(bits);
    // The trial run goes to a recording surface, so a file that cannot be played is refused before
    // out is filled.
    if (!header || !wmf::WmfPlayer::play(bits, probe))
        return Status::Unreadable;
    // The header gives units per inch, converted to pixels at 96 per inch: 2880 units at 1440 per
    // inch make 192 pixels. Zero falls back to 96, one pixel per unit.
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

QImage Picture::toImage() const
{
    if (m_metafile.isEmpty())
        return m_image;
    QImage image(m_size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the metafile need not cover them all.
    image.fill(Qt::white);
    {
        // The inner block ends the painting before the image is returned.
        gfx::PainterSurface surface(&image);
        draw(surface, QRect(QPoint(0, 0), m_size));
    }
    return image;
}

} // namespace varo
