#pragma once

#include "device/gfxtypes.h"
#include "device/screengeometry.h"
#include "model/rect.h"
#include "views/pointapi.h"
#include "varo_core_export.h"

#include <QByteArray>
#include <QPolygon>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <span>

namespace varo {

namespace gfx {
class Surface;
}
namespace wmf {
class WmfRecorder;
}
class DrawObject;
class DrawingRecordFile;

//! The pen styles of the drawing layer's callers.
enum MoxEnmlstyle : int {
    PS_INSIDEFRAME = 6,
    ps_dash = 1,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_DOT = 2,
    PS_NULL = 5,
    PS_SOLID = 0,
    PS_GEOMETRIC = 65536,
};

//! The text placements of the text members.
enum 输出文字样式 : int {
    上左对齐 = 0,
    水平垂直居中 = 1,
    水平垂直居中不剪贴 = 2,
    左对齐垂直居中 = 3,
    右对齐垂直居中 = 4,
    左对齐垂直居中不剪贴 = 5,
    右对齐垂直居中不剪贴 = 6,
    上对齐水平居中 = 7,
    下对齐水平居中 = 8,
    垂直写水平居中 = 9,
    上对齐水平居中多行 = 10,
    上对齐水平居左多行 = 11,
    上右对齐 = 12,
    下左对齐 = 13,
    下右对齐 = 14,
};

/*!
 * The drawing layer: every chart is drawn through it onto one target surface
 * (window picture, preview buffer, printer, metafile recording), so the
 * targets differ only in the surface and the scale. It clamps rectangles into
 * a clip box, draws thick lines as parallel one-pixel strokes, places texts
 * by the system's placements and can write the primitives as text records.
 *
 * Pens, brushes and fonts are values: the layer remembers what the target had
 * before it first replaced them and selects that back when it lets go. The
 * target and ShadowPic belong to the caller and must outlive the layer, or
 * be let go first (GetHDC(nullptr)); a recording made by CreateMeta belongs
 * to the layer. Problems found while drawing (a placement a member
 * does not offer) draw nothing and are kept for ShowDeferredMessages, which
 * the caller runs once the drawing is done, never from inside a paint.
 */
class VARO_CORE_EXPORT MoxMeta
{
public:
    explicit MoxMeta(const ScreenGeometry &screen = ScreenGeometry::current());
    MoxMeta(const MoxMeta &) = delete;
    MoxMeta &operator=(const MoxMeta &) = delete;
    ~MoxMeta();

    //! The target; assigning it directly releases nothing.
    gfx::Surface *mdc = nullptr;
    //! Lends its font and measures text; not owned.
    DrawObject *ShadowPic = nullptr;
    int32_t maxx = 0;
    int32_t maxy = 0;
    int32_t MinX = -1500;
    int32_t MinY = -1500;
    gfx::Color Brush_Color = 0;
    //! Kind of the last brush made: 10 solid, 11 hollow, 2 to 7 hatched, 99 pattern.
    int32_t Brush_Style = 0;

    // Targets and drawing objects.
    void GetOBJ(DrawObject &Obj);
    void GetHDC(gfx::Surface *hdc);
    void SetPen(gfx::Color PenColor, int PenStyle = 0, int PenWidth = 1);
    void SetPen_Color(gfx::Color c);
    gfx::Pen Create_Pen(gfx::Color PenColor, int PenStyle = 0, int PenWidth = 1) const;
    void SetDashPen(gfx::Color PenColor, int PenWidth);
    void RestorePen();
    //! The brush made and selected; none without a target or for an unknown kind.
    //! Kind 8 paints the built-in pattern in colour \a c: a number is never a handle here.
    std::optional<gfx::Brush> SetBrush(gfx::Color c, int n = 0);
    void DelBrush();
    void SetFont(const gfx::FontSpec &MFONT);
    void DelFont();
    gfx::Color txtcolor() const;
    void setTxtcolor(gfx::Color c);
    void SetTextColorM(gfx::Color c);
    gfx::Color BKcolor() const;
    void setBKcolor(gfx::Color c);
    void SetBkModeM(int S = 1);
    void SelectObj(gfx::Surface *hdc, const gfx::Pen &lngObj);
    void SelectObj(gfx::Surface *hdc, const gfx::Brush &lngObj);
    //! Drops a region that DrawAnyObj or MuliSelMov handed to the caller;
    //! true when \a oldObj held one. Pens and brushes are values: nothing to drop.
    bool DeleteObj(QPolygon &oldObj);

    // Lines and figures.
    void LineT(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void LineTHdc(gfx::Surface *hdc, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void LineRT(const RECT &aRect);
    void MoveToXy(int32_t x, int32_t Y);
    void LineToXy(int32_t x, int32_t Y);
    void PLine(std::span<const POINTAPI> p, int16_t n);
    void LineDash(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int16_t MWIDTH);
    void LineToDash(int32_t x, int32_t Y, int16_t MWIDTH);
    void Rectrgn(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    void ArcT(uint8_t S, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t x3, int32_t y3, int32_t X4, int32_t Y4);
    void ArcDash(uint8_t S, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t x3, int32_t y3, int32_t X4,
                 int32_t Y4, int16_t MWIDTH);

    // Text output.
    void DrawTxtEx(gfx::Surface *hdc, const QString &Txt, const RECT &Temrect, int Pstyle = 上左对齐);
    void DrawTxt(gfx::Surface *hdc, const QString &Txt, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int Pstyle = 1);
    void DrawTxtSpace(gfx::Surface *hdc, const QString &Txt, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2,
                      int Pstyle = 1);
    void TextRect(const QString &Txt, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int Pstyle = 水平垂直居中);
    void TextRectA(const QString &Txt, const RECT &R, int Pstyle = 水平垂直居中);
    void TextPnt(const QString &Txt, int32_t x, int32_t Y, int Pstyle = 上左对齐);
    void GTxtWH(gfx::Surface *hdc, const QString &Txt, int32_t &W, int32_t &h);
    void TXOut(gfx::Surface *hdc, const QString &Txt, float x, float Y);
    void DrawTxtItalic(DrawObject &aPic, const QString &Txt, int32_t X1, int32_t Y1, float Angle, bool BnWMF = false);
    void DrawTaskName(const QString &aID, QString &aName, const QString &aDay, RECT &UpRect, const POINTAPI &DownPoint,
                      int32_t FontH, int32_t FontW, bool blnShowName = true, int16_t dwltxtAli = 0,
                      int16_t NameOffset = 0);
    //! The working box of the last DrawTxt or DrawTxtSpace.
    const RECT &textRect() const { return mTextRect; }

    // Shapes and arrow heads.
    void DrawMain(const RECT &Objectrect, uint8_t DrawType = 0, std::optional<gfx::Brush> Brush = std::nullopt);
    void DrawPolygon(gfx::Surface *hdc, int32_t mPointCount, std::span<const POINTAPI> TrigonPoint,
                     std::optional<gfx::Color> BrushColor = std::nullopt,
                     std::optional<gfx::Color> PenColor = std::nullopt);
    //! The filled polygon; with \a MDelRgn false its outline is returned for hit tests.
    QPolygon DrawAnyObj(gfx::Surface *hdc, std::span<const POINTAPI> b, int32_t n, gfx::Color c, bool MDelRgn = true);
    QPolygon MuliSelMov(gfx::Surface *hdc, int32_t x, int32_t Y, gfx::Color c, bool MDelRgn = true);
    void DrawTr(gfx::Surface *hdc, int32_t x, int32_t Y, int16_t Way, gfx::Color c, float fx = 1);
    void DrawTrEx(gfx::Surface *hdc, int32_t x, int32_t Y, gfx::Color c, float fx = 1);
    //! Empty in general; -1 for a line of no length; without the head, the
    //! back of the head (x of a horizontal, y of a vertical line).
    std::optional<int32_t> DrawAnyWayTr(gfx::Surface *hdc, int32_t Xs, int32_t Ys, int32_t Xe, int32_t Ye,
                                        gfx::Color lngColor, int32_t lngWidth = 9, int32_t lngHeight = 3,
                                        float sngFx = 1, bool bolDrawArrow = true, bool bolDrawLine = true,
                                        bool bFocus = false);

    //! The remark block; \a strRemark needs 23 texts (checked before anything is drawn).
    void DrawRemark(gfx::Surface *hdc, const RECT &RemarkRect, double StartDay, double EndDay,
                    const QStringList &strRemark);

    // Metafiles.
    void CreateMeta(const QString &Fname, uint8_t Mtype = 0, int32_t TW = 0, int32_t Th = 0);
    //! Ends the layer's recording: \a Mhnd receives its metafile bits.
    void CloseMeta(QByteArray &Mhnd, bool IsEnh);
    //! Drops the metafile bits in \a Mhnd; true when it held a metafile.
    bool DeleteMeta(QByteArray &Mhnd, bool IsEnh);
    void PlayMeta(gfx::Surface *dc);
    //! Writes the recording \a mfhnd (one made by CreateMeta) as a placeable
    //! metafile of \a xExt x \a yExt. The bytes are built first and replace the
    //! file only once complete. Extents beyond 16 bits raise overflow before the
    //! file is touched; false when there is no recording or the file could not
    //! be written. The recording stays live for more drawing.
    bool SaveTheMetafile(const QString &Filename, gfx::Surface *mfhnd, int32_t xExt, int32_t yExt);
    //! Opens (a name) or ends (empty) the text drawing-record file.
    void setStrPMF(const QString &name);
    QString strPMF() const { return mPMFName; }
    const RECT &emfFrame() const { return mEmfFrame; }
    bool recording() const { return bnRecording; }

    //! Shows the messages kept back while drawing, each once, and forgets them.
    void ShowDeferredMessages();
    const QStringList &deferredMessages() const { return mDeferred; }

private:
    void release();
    void DelPen();
    void selectPen(const gfx::Pen &pen);
    void selectBrush(const gfx::Brush &brush);
    QSize measure(const QString &text) const;
    void drawArc(uint8_t S, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t x3, int32_t y3, int32_t X4,
                 int32_t Y4);
    void fill(gfx::Surface *hdc, std::span<const QPoint> points, gfx::Color c);
    void outline(std::span<const QPoint> points);
    void textRecord(float x, float y, const QString &text, int h, int v);
    void defer(const QString &message);
    void endRecording();

    ScreenGeometry mScreen;
    gfx::Color mPenColor = 0;
    int mPenStyle = 0;
    int mPenWidth = 0;
    std::optional<gfx::Pen> mHeldPen;
    std::optional<gfx::Brush> mHeldBrush;
    std::optional<gfx::Font> mHeldFont;
    int32_t mCurX = 0;
    int32_t mCurY = 0;
    bool bnRecording = false;
    uint8_t mMetaKind = 0;
    RECT mEmfFrame;
    QString mPMFName;
    std::unique_ptr<DrawingRecordFile> mPMF;
    RECT mTextRect;
    std::unique_ptr<wmf::WmfRecorder> mRecording;
    QString mRecordingFile;
    QStringList mDeferred;
};

} // namespace varo
