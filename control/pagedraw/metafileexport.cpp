#include "pagedraw/metafileexport.h"

#include "base/filechooser.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "hdtdraw/hdttable.h"
#include "model/cproject.h"
#include "pagedraw/metapages.h"
#include "pagedraw/pagesources.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <array>
#include <optional>

namespace varo {

namespace {

using Failure = std::optional<QString>;

int32_t r(float value)
{
    return vb::CLng(double(value));
}

/*!
 * What an export changes for its page, given back however it ends: the
 * chart kind, device and every view's scale, the width per day of every
 * ruler of the exported view's axis (which other views may share), the
 * view's first shown day and offsets, the printed end and the page grid,
 * which counts at least one page across and down for the page's width
 * before any preview has counted it.
 */
class MetafileExportScope
{
public:
    MetafileExportScope(PrintSet &print, DrawType kind, TimeScaledView &view)
        : m_target(print, kind, 存图元), m_print(print), m_view(view), m_leftDay(view.LeftDay),
          m_offsetX(view.OffsetX), m_offsetY(view.OffsetY), m_end(print.PeD), m_pagesX(print.PnumX),
          m_pagesY(print.PnumY)
    {
        print.PnumX = std::max(print.PnumX, 1);
        print.PnumY = std::max(print.PnumY, 1);
        for (int i = 0; i <= CRulerSet::MaxSegments; ++i)
            m_widths[i] = view.RulerSet->Ruler(i)->UnitX();
    }
    ~MetafileExportScope()
    {
        for (int i = 0; i <= CRulerSet::MaxSegments; ++i)
            m_view.RulerSet->Ruler(i)->setUnitX(m_widths[i]);
        m_view.LeftDay = m_leftDay;
        m_view.OffsetX = m_offsetX;
        m_view.OffsetY = m_offsetY;
        m_print.PeD = m_end;
        m_print.PnumX = m_pagesX;
        m_print.PnumY = m_pagesY;
    }
    MetafileExportScope(const MetafileExportScope &) = delete;
    MetafileExportScope &operator=(const MetafileExportScope &) = delete;

private:
    DrawTargetScope m_target;
    PrintSet &m_print;
    TimeScaledView &m_view;
    double m_leftDay;
    int32_t m_offsetX;
    int32_t m_offsetY;
    int32_t m_end;
    int32_t m_pagesX;
    int32_t m_pagesY;
    std::array<float, CRulerSet::MaxSegments + 1> m_widths{};
};

//! A metafile recorded in memory, its texts measured on a picture at the screen's resolution.
struct Recording
{
    Recording()
    {
        meta.CreateMeta(QString(), 0, 0, 0);
        meta.SetBkModeM(1);
        meta.ShadowPic = &picture;
    }

    QImage measure{1, 1, QImage::Format_RGB32};
    gfx::PainterSurface surface{&measure};
    DrawObject picture{&surface};
    MoxMeta meta;
};

/*!
 * Widens every ruler of \a view's axis so that the day \a end lies at nine
 * tenths of \a room pixels; refused when the day lies at or left of the
 * view's left edge or no room is left.
 */
Failure widenAxis(TimeScaledView &view, float room, double end)
{
    const float endX = view.GetDateX(end);
    if (!(endX > 0))
        return QStringLiteral("项目的结束日期不在图形的显示范围内，不能输出图形。");
    if (!(room > 0))
        return QStringLiteral("纸张的可打印宽度容不下图形，不能输出图形。");
    const float k = room / endX * 0.9f;
    CRulerSet &axis = *view.RulerSet;
    for (int i = 0; i <= std::min<int>(axis.Count(), CRulerSet::MaxSegments); ++i)
        axis.Ruler(i)->setUnitX(axis.Ruler(i)->UnitX() * k);
    return std::nullopt;
}

//! The recording written as a placeable metafile of \a xExt x \a yExt; extents beyond 16 bits are refused.
Failure write(MoxMeta &meta, const QString &path, float xExt, float yExt)
{
    const QString failed = path + QStringLiteral(" 写入失败，没有保存。");
    try {
        if (meta.SaveTheMetafile(path, meta.mdc, r(xExt), r(yExt)))
            return std::nullopt;
    } catch (const VbError &error) {
        return failed + u'\n' + error.description();
    }
    return failed;
}

double projectEnd(const PageSources &sources)
{
    return sources.project.StartDate + double(sources.project.pjtime);
}

Failure exportHdt(const PageSources &sources, CHDT &view, const QString &path)
{
    PrintSet &print = sources.print;
    if (sources.grid)
        StoreGridColumns(view, *sources.grid);
    const MetafileExportScope kept(print, 横道图, view);
    print.setPFDSX(1);
    const double end = projectEnd(sources);
    if (Failure refused = widenAxis(view, print.PTrueW() - float(view.GridsAllWidth()), end))
        return refused;
    print.SetLeftDay(view.LeftDay);
    Recording recording;
    print.PeD = vb::CLng(end);
    DrawHdtMetaPage(sources, view, recording.picture, recording.meta);
    const float ox = float(std::abs(view.OffsetX));
    return write(recording.meta, path, print.bL() + print.PTrueW() + print.bR() + 50 + ox,
                 print.PTrueH() + float(print.ResHeight()) + print.bUp() + print.bDown() + 100);
}

Failure exportDwlt(const PageSources &sources, CDWLT &view, const QString &path)
{
    PrintSet &print = sources.print;
    const MetafileExportScope kept(print, 双代号, view);
    print.setPFDSX(1);
    if (Failure refused = widenAxis(view, print.PTrueW(), projectEnd(sources)))
        return refused;
    Recording recording;
    DrawDwltMetaPage(sources, view, recording.picture, recording.meta);
    const float infoBar = view.bShowInfoBar ? float(r(view.mInfoBarW * print.PFDSX())) : 0;
    return write(recording.meta, path, print.bL() + print.PTrueW() + print.bR() + infoBar,
                 print.bUp() + print.GetDwltWMFHeight() + print.bDown() + print.bTitle() + float(print.ResHeight()));
}

//! Shown once the page model is back as it was: a message box lets the host in.
bool reported(const Failure &failure)
{
    if (failure)
        Prompt::current().message(*failure, Prompt::Critical);
    return !failure;
}

} // namespace

bool SaveHdtMetafile(const PageSources &sources, CHDT &view, const QString &path)
{
    return reported(exportHdt(sources, view, path));
}

bool SaveDwltMetafile(const PageSources &sources, CDWLT &view, const QString &path)
{
    return reported(exportDwlt(sources, view, path));
}

void SaveMetafileAs(FileChooser &dialog, const std::function<bool(const QString &)> &save)
{
    dialog.FileName.clear();
    dialog.CancelError = false;
    dialog.DialogTitle = QStringLiteral("保存图形");
    dialog.Filter = QStringLiteral("*.wmf|*.wmf");
    dialog.ShowSave();
    const QString path = dialog.FileName;
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path)
        && Prompt::current().ask(QStringLiteral("   文件已经存在,覆盖吗?"), Prompt::NoIcon, Prompt::YesNo, QString(),
                                 Prompt::SecondButton)
               != Prompt::AnswerYes)
        return;
    if (save(path))
        Prompt::current().message(QStringLiteral("保存完毕！"), Prompt::Information);
}

} // namespace varo
