// MoxMeta: metafile recording, placeable metafile files and the text drawing records.
#include "device/moxmeta.h"

#include "base/filereplacement.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawingrecordfile.h"
#include "wmf/placeableheader.h"
#include "device/wmfplayer.h"
#include "device/wmfrecorder.h"


namespace varo {

using vb::CLng;

// Kinds 0 and 1 both get a WmfRecorder that mdc points at, so later drawing calls land in the
// recording. Any other kind leaves mdc null, and PlayMeta then returns at once. For kind 0, a TW
// or Th of zero or less keeps the earlier maxx or maxy.
void MoxMeta::CreateMeta(const QString &Fname, uint8_t Mtype, int32_t TW, int32_t Th)
{
    release();
    mRecording.reset();
    mRecordingFile.clear();
    mdc = nullptr;
    bnRecording = true;
    if (Mtype == 0) {
        MinX = 0;
        MinY = 0;
        if (TW > 0)
            maxx = TW;
        if (Th > 0)
            maxy = Th;
    } else if (Mtype == 1) {
        // The frame of an enhanced recording, in 0.01 mm. Enhanced metafiles
        // are recorded as Windows metafiles here; the frame is kept for callers.
        const float fx = float(mScreen.widthMm * 100 / mScreen.widthPx);
        const float fy = float(mScreen.heightMm * 100 / mScreen.heightPx);
        // Three pixels are added to each side before scaling: with fx at 25 and TW at 101, the
        // right edge is 25 * 104 = 2600.
        mEmfFrame = RECT{0, 0, CLng(fx * (double(TW) + 3)), CLng(fy * (double(Th) + 3))};
    }
    if (Mtype == 0 || Mtype == 1) {
        mRecording = std::make_unique<wmf::WmfRecorder>();
        mRecordingFile = Fname;
        mdc = mRecording.get();
    }
    mMetaKind = Mtype;
}

// Without a recorder Mhnd is left as it was. When the file cannot be opened, the caller still has
// the bytes in Mhnd.
void MoxMeta::CloseMeta(QByteArray &Mhnd, bool IsEnh)
{
    Q_UNUSED(IsEnh);
    bnRecording = false;
    if (!mRecording)
        return;
    Mhnd = mRecording->metafile();
    if (!mRecordingFile.isEmpty()) {
        FileReplacement file(mRecordingFile);
        if (file.open()) {
            file.device().write(Mhnd);
            file.commit();
        }
    }
}

bool MoxMeta::DeleteMeta(QByteArray &Mhnd, bool IsEnh)
{
    Q_UNUSED(IsEnh); // both kinds are recorded as Windows metafiles here
    const bool held = !Mhnd.isEmpty();
    Mhnd.clear();
    return held;
}

// Plays only while mdc is still the recorder itself. Methods such as DrawRemark point mdc at
// another surface, and after that nothing is played.
void MoxMeta::PlayMeta(gfx::Surface *dc)
{
    if (!mdc)
        return;
    release();
    mRecordingFile.clear(); // the recording goes on in memory
    if (dc && mRecording && mdc == mRecording.get())
        wmf::WmfPlayer::play(mRecording->metafile(), *dc);
}

// The extent is checked first, so a bad one throws even if mfhnd is null. A null surface, or one
// that is no recorder, gives false.
bool MoxMeta::SaveTheMetafile(const QString &Filename, gfx::Surface *mfhnd, int32_t xExt, int32_t yExt)
{
    const std::optional<wmf::PlaceableHeader> header =
        wmf::PlaceableHeader::forExtent(xExt, yExt, mScreen.logPixelsX);
    if (!header)
        throw VbError(VbError::Overflow);
    const auto *recording = dynamic_cast<wmf::WmfRecorder *>(mfhnd);
    if (!recording)
        return false;
    return header->save(Filename, recording->metafile(QSize(xExt, yExt)));
}

// While mPMF is open, TextRect, TextPnt, TXOut and DrawTr write records to it instead of drawing.
void MoxMeta::setStrPMF(const QString &name)
{
    mPMFName = name;
    if (name.isEmpty())
        mPMF->close();
    else
        mPMF->open(name);
}

} // namespace varo
