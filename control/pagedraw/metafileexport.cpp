#include "pagedraw/metafileexport.h"

#include "base/filechooser.h"
#include "base/filereplacement.h"
#include "base/prompt.h"
#include "base/vberror.h"
#include "device/drawobject.h"
#include "device/drawtargetscope.h"
#include "device/moxmeta.h"
#include "device/paintersurface.h"
#include "device/printset.h"
#include "hdtdraw/hdttable.h"
#include "model/cproject.h"
#include "pagedraw/chartsettings.h"
#include "pagedraw/metapages.h"
#include "pagedraw/pageplan.h"
#include "views/cdwlt.h"
#include "views/chdt.h"

#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <optional>

namespace varo {

namespace {

using Failure = std::optional<QString>;

/*!
 * What an export changes for its page, given back however it ends: the
 * chart kind, device and every view's scale, the view's first shown day
 * and offsets, and the page grid, which counts at least one page across
 * and down before any preview has counted it.
 */
class MetafileExportScope
{
public:
    MetafileExportScope(PrintSet &print, DrawType kind, TimeScaledView &view)
        : m_target(print, kind, 存图元), m_print(print), m_view(view), m_leftDay(view.LeftDay),
          m_offsetX(view.OffsetX), m_offsetY(view.OffsetY), m_pagesX(print.PnumX), m_pagesY(print.PnumY)
    {
        print.PnumX = std::max(print.PnumX, 1);
        print.PnumY = std::max(print.PnumY, 1);
    }
    ~MetafileExportScope()
    {
        m_view.LeftDay = m_leftDay;
        m_view.OffsetX = m_offsetX;
        m_view.OffsetY = m_offsetY;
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
    int32_t m_pagesX;
    int32_t m_pagesY;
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

//! The recording written as a placeable metafile of \a extents; extents beyond 16 bits are refused, as is a
//! target that is no regular file or is read-only, told why.
Failure write(MoxMeta &meta, const QString &path, QSize extents)
{
    if (const QString refused = FileReplacement::refusal(path); !refused.isEmpty())
        return refused;
    const QString failed = path + QStringLiteral(" 写入失败，没有保存。");
    try {
        if (meta.SaveTheMetafile(path, meta.mdc, extents.width(), extents.height()))
            return std::nullopt;
    } catch (const VbError &error) {
        return failed + u'\n' + error.description();
    }
    return failed;
}

/*!
 * The whole plan at \a view's own scale: the time axis starts where the
 * windows start it, the lead days before the project start, whatever day
 * the window shows.
 */
void showWholePlan(PrintSet &print, const CProject &project, int16_t leadDays, TimeScaledView &view)
{
    print.setPFDSX(1);
    view.SetLeftDay(project.StartDate - leadDays);
}

Failure exportHdt(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, CHDT &view,
                  const QString &path)
{
    if (charts.grid)
        StoreGridColumns(view, *charts.grid);
    const MetafileExportScope kept(print, 横道图, view);
    showWholePlan(print, plan.project, charts.leadDays, view);
    Recording recording;
    const QSize extents = DrawHdtMetaPage(print, plan, charts, view, recording.picture, recording.meta);
    return write(recording.meta, path, extents);
}

Failure exportDwlt(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, CDWLT &view,
                   const QString &path)
{
    const MetafileExportScope kept(print, 双代号, view);
    showWholePlan(print, plan.project, charts.leadDays, view);
    Recording recording;
    const QSize extents = DrawDwltMetaPage(print, plan, charts, view, recording.picture, recording.meta);
    return write(recording.meta, path, extents);
}

//! Shown once the page model is back as it was: a message box lets the host in.
bool reported(const Failure &failure)
{
    if (failure)
        Prompt::current().message(*failure, Prompt::Critical);
    return !failure;
}

} // namespace

bool SaveHdtMetafile(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, CHDT &view,
                     const QString &path)
{
    return reported(exportHdt(print, plan, charts, view, path));
}

bool SaveDwltMetafile(PrintSet &print, const PagePlan &plan, const ChartSettings &charts, CDWLT &view,
                      const QString &path)
{
    return reported(exportDwlt(print, plan, charts, view, path));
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
