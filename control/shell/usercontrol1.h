#pragma once

#include "varo_chart_export.h"

#include "shell/viewwindows.h"

#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QScrollBar;
class QTimer;

namespace varo {

class CCalendar;
class CDWLT;
class CHDT;
class ControlState;
class CProject;
class CSWLT;
class CTask;
class CTasks;
class ControlCommands;
class FileChooser;
class PrintSet;
class HdtCanvasBinding;
class HdtDisplayOptions;
class PictureBox;
class PropertyBag;
class RulerStripBinding;
class SharedModel;
class TaskGridBinding;
class TaskGridWidget;
class XmlDocument;
class XmlElementStream;
class XmlNode;
struct XmlPlanContent;

// The plan objects are named without their headers, which moc cannot read.
using CTaskPtr = std::shared_ptr<CTask>;
using CTasksPtr = std::shared_ptr<CTasks>;
using CProjectPtr = std::shared_ptr<CProject>;
using CCalendarPtr = std::shared_ptr<CCalendar>;
using PrintSetPtr = std::shared_ptr<PrintSet>;
using CHDTPtr = std::shared_ptr<CHDT>;
using CDWLTPtr = std::shared_ptr<CDWLT>;
using CSWLTPtr = std::shared_ptr<CSWLT>;

/*!
 * The control a host embeds: the task grid beside the bar chart, with the
 * public members and signals through which the host drives the plan. Its
 * plan objects are the process's shared model (SharedModel); its working
 * database, live connection and the state of its commands are its own
 * (ControlState). Its windows stay thin: they pass mouse input on as
 * signals and redraw when a routine asks; editing gestures belong to
 * helpers of their own. Nothing a routine raises leaves an event handler
 * or a public member the host calls: each catches at its edge (RunGuarded,
 * RunMember), shows the error's description and returns; a member's result
 * is then false or empty. A signal reaches the host's slots outside every
 * guard (RunOutsideGuards), so that a member a slot calls guards itself.
 *
 * Positions of the child widgets are kept in twips, as the routines reckon
 * them; the canvases measure in pixels.
 */
class VARO_CHART_EXPORT UserControl1 : public QWidget
{
    Q_OBJECT

public:
    /*!
     * Starts a control: \a fileChooser is the file dialog it asks for plan
     * files with (the platform's dialog when null).
     */
    explicit UserControl1(QWidget *parent = nullptr, std::shared_ptr<FileChooser> fileChooser = nullptr);
    ~UserControl1() override;

    // Design-time properties kept in the host's property bag.
    void ReadProperties(const PropertyBag &bag);
    void WriteProperties(PropertyBag &bag) const;
    //! OLE colour: 0x00BBGGRR, or a system colour 0x800000nn.
    uint32_t BackColor() const { return m_backColor; }
    void setBackColor(uint32_t color);
    int16_t BackStyle() const { return m_backStyle; }
    void setBackStyle(int16_t style);
    bool bnDelphi() const { return m_bnDelphi; }
    void setBnDelphi(bool on) { m_bnDelphi = on; }
    //! Keeps a reference to the grid's container, for hosts that ask for it at teardown.
    void SetDelphi();

    // Behaviour flags.
    bool AllowPopMenu() const { return m_allowPopMenu; }
    void setAllowPopMenu(bool on) { m_allowPopMenu = on; }
    //! Kept in the dialogs' control-wide values, so every dialog of every window reads this one.
    bool AllowEdit() const;
    void setAllowEdit(bool on);
    bool AllowDrag() const { return m_allowDrag; }
    void setAllowDrag(bool on) { m_allowDrag = on; }
    bool AllowShowWorkInfo() const { return m_allowShowWorkInfo; }
    void setAllowShowWorkInfo(bool on) { m_allowShowWorkInfo = on; }
    bool ShowXH() const { return m_showXH; }
    void setShowXH(bool on) { m_showXH = on; }
    //! True once a cell edit or the relation editor changed the plan; never reset.
    //! Kept in the dialogs' control-wide values, which the relation editor sets.
    bool bnChanged() const;
    void markChanged();
    //! True once any control of the process imported a Microsoft Project file; never reset.
    bool bnReadProject() const;
    bool BnModify() const;
    //! The front line's date; 0 or less stores the project start.
    double dateCheck() const;
    void setDateCheck(double day);
    bool bnShowStartEndLine() const;
    void setBnShowStartEndLine(bool show);
    //! The default grid header followed by what the host set.
    QString FormatString() const;
    void setFormatString(const QString &text);
    //! Kind of the works the grid and the add commands create: 4 fixed window, 2 milestone, else ordinary.
    int16_t intDefaultTaskType = 0;

    // The shared model.
    CProjectPtr gProject() const;
    CTasksPtr gTasks() const;
    PrintSetPtr gPrintSet() const;
    CCalendarPtr gCalendar() const;
    CHDTPtr gHDT() const;
    CDWLTPtr gDWLT() const;
    CSWLTPtr gSWLT() const;

    // The task grid, passed through. Sizes in twips.
    TaskGridWidget &grid() const { return *m_grid; }
    int32_t Cols() const;
    void setCols(int32_t cols);
    int32_t Rows() const;
    void setRows(int32_t rows);
    int32_t ColWidth(int32_t index) const;
    void setColWidth(int32_t index, int32_t twips);
    bool ColVisible(int32_t index) const;
    //! True makes the column 100 twips wide, False hides it.
    void setColVisible(int32_t index, bool visible);
    int32_t RowHeight(int32_t index) const;
    void setRowHeight(int32_t index, int32_t twips);
    QString TextMatrix(int32_t row, int32_t col) const;
    void setTextMatrix(int32_t row, int32_t col, const QString &text);
    QString GridText() const;
    void setGridText(const QString &text);
    //! Caption of the host's popup entry \a index ("" when there is none).
    QString MenuText(int16_t index) const;
    //! Sets it; an entry not created yet is left alone.
    void setMenuText(int16_t index, const QString &text);
    //! Shows the first \a n host entries of the task popup (0 hides entry 0 alone), creating those missing.
    void SetExtMnu(int16_t n);
    //! False when the grid is 0 or 30 twips wide.
    bool GridVisible() const;
    //! Shows the grid 3105 twips wide or hides it, and lays the control out.
    void setGridVisible(bool visible);

    // The bar-chart view.
    void ShowHDT();
    //! Opens the double-code network, then recalculates with saving and refreshes. The argument is not used.
    void ShowDWLT(int16_t intWindowsState = 0);
    void ShowSwlt(int16_t intWindowsState = 0);
    void ShowWBS(int16_t intWindowsState = 0);
    //! The page set-up of the bar chart ("图形参数"), then the grid's row heights and the chart again;
    //! while the double-code window is open, that window's set-up of the network (frmDWLT::Options).
    void mnuOptions();
    //! The page set-up of the chart the page model shows ("页面设置"); nothing is drawn again.
    void mnuPrintSet_Click();
    //! The print preview of the chart the page model shows ("打印预览"), then the grid's row heights and the chart again.
    void DoPreview();
    //! Writes the bar chart into \a Mfilename, named as given, as one placeable metafile; a failure is shown.
    //! True when the file was written.
    bool SaveMetaFile_hdt(const QString &Mfilename);
    //! Redraws ruler strip and chart of the displayed works; the canvas keeps the picture.
    void hdtRedraw();
    void ArrangeLayout();
    void ApplyRowHeights();
    void ResetChartSelection();
    //! The canvas pointer for a hit-test code: 0 default, 5 size-all, negative or 99 the cross.
    void SetChartMousePointer(int16_t code);
    //! Hands the width of grid columns and chart to the page grid before a preview.
    void ComputePreviewPages();

    // The task grid's rows.
    void showTask();
    void MapGridRowsToTasks();
    void RefreshGridAndChart();
    //! RefreshGridAndChart once control is back in the event loop, showing what the document reports until then too.
    void queueRefresh();
    void RecalcAndRefresh();
    void AutoSizeColWidth(int32_t sCol, int32_t eCol);
    void SetColWidth(int32_t colIndex, int32_t colWidth);
    //! The header format (the default for an empty text) and the fixed column widths.
    void ApplyGridFormat(const QString &format);

    // Works.
    /*!
     * A new work after the current work, before it (\a bnInsert) or as its
     * first subwork (\a bnChild), filled in through the work dialog; true
     * when confirmed.
     */
    bool WTAdd(bool bnChild, bool bnInsert);

    // Commands a host calls on the plan and the chart.
    //! Recalculates the whole plan and writes every work to the works table.
    void key();
    //! The drawing times and the project end from the calendar as it is now.
    void CalRestDay();
    //! A rest day of the shared calendar; a day it holds already is left alone. Recalculates and redraws nothing.
    void AddRestDay(double D);
    //! Takes out a rest day of the shared calendar, if it holds one. Recalculates and redraws nothing.
    void RemoveRestDay(double D);
    //! Flag \a i (0 to 14) of the calendar's two-week rest pattern; error 9 outside, changing nothing. Recalculates and redraws nothing.
    void SetWeeklyRest(int16_t i, bool b);
    //! The work dialog on the current work; nothing opens for a read-only one. Always "".
    QString SetShowWorkInfo();
    //! The chart's time style, stored as a byte, then redraws; overflow (6) outside 0 to 255, changing nothing.
    void SetPlanTrack(int16_t intTStyle);
    //! Shows the chart's front line (non-zero) or hides it (0), then redraws.
    void SetFrontLine(int16_t bnShow);
    //! The current work's id, "" without one.
    QString GetCurrentWorkID() const;

    // Plan files; each ends in the bar chart when the plan changed.
    bool ReadNPL();
    bool OpenFile(QString &mfile);
    //! True when the plan was written.
    bool SaveToNPL();
    //! Writes the plan into \a mfile without asking, for a host saving to the file it opened; true when written.
    bool SavePlanFile(const QString &mfile);
    //! Writes the project record into the live database.
    void SaveProjectInfo();

    // Interchange.
    /*!
     * The XML plan document of the whole plan: its text when \a strXmlFile
     * is empty; else it is saved to that file and the result is empty.
     * Whole or not at all: a failure is shown to the user, and the result
     * is then empty and the old file as it was.
     */
    QString SaveWorkInfoToXml(const QString &strXmlFile);
    /*!
     * Appends the "task" elements of \a mTask and its subworks, depth first,
     * to \a rootnode of \a xmldoc. A date without a text (one outside the
     * date range) is shown, naming the work, and nothing is appended.
     */
    void WriteTaskXML(const CTaskPtr &mTask, XmlDocument &xmldoc, XmlNode &rootnode);
    /*!
     * Replaces the plan, whole, by the XML plan document \a XmlString
     * (ReplacePlanFromXml) and shows it; the document's display settings
     * and plan GID become the control's, and the front line's date is
     * \a strDateCheck, or the plan start when that is empty. \a startDate
     * is not used. True when the plan was replaced, after which what the
     * document gave and could not be read is told in one warning; an empty
     * text does nothing, and a document refused (one of another kind or
     * without works, or a date that is none) is shown with the reason, the
     * plan, its works table and its file left as they were.
     */
    bool ShowWorkInfoFromXml(const QString &XmlString, const QString &startDate, const QString &strDateCheck);
    //! ShowWorkInfoFromXml from the local file \a xmlFileName, read as it goes; a file that cannot be read is refused so.
    bool ShowWorkInfoFromXmlFile(const QString &xmlFileName, const QString &startDate, const QString &dateCheck);
    /*!
     * The resource XML document, which the control keeps for its host (one
     * for all controls of the process) and reads nothing of: replaced by
     * the text \a XmlString parsed, or by the file \a xmlFileName; an empty
     * text or a file without text changes nothing.
     */
    void loadWorkResXML(const QString &XmlString);
    void loadWorkResXMLFile(const QString &xmlFileName);
    //! Always empty.
    QString WorkResInfoXML() const { return {}; }
    //! Parses \a text into the resource XML document, made first when there is none.
    void setWorkResInfoXML(const QString &text);
    //! Always empty.
    QString GetXML() const { return {}; }
    /*!
     * Adds the works of the XML plan document \a XmlString under the current
     * work, in place of its subworks, or without one after the last top-level
     * work, under new ids (varo::ImportXML). A document that does not read
     * or check whole is refused with a message and changes nothing. True on
     * a completed import.
     */
    bool ImportXML(const QString &XmlString);
    //! ImportXML from the local file \a xmlFileName, read as it goes; a refusal names the file.
    bool ImportXMLFile(const QString &xmlFileName);
    /*!
     * The P3 import dialog ("导入P3数据："), first on the user's home folder:
     * the projects of a folder's XER files appended to the plan as new
     * top-level works (varo::ImportP3Project). P3's own database files are
     * not read.
     */
    void readP3();
    /*!
     * Asks for the Microsoft Project export dialog and returns at once: the
     * control's timer opens the dialog, modal, once the host's call is done.
     */
    void SaveToProject();
    /*!
     * Asks for the Microsoft Project import dialog and returns at once: the
     * control's timer opens it, modal, once the host's call is done.
     */
    void readProject();

    // Module state.
    ControlState &state() const { return *m_state; }
    HdtDisplayOptions &displayOptions() const { return *m_options; }
    ViewWindows &windows() { return m_windows; }
    //! The commands on works and notes, with the task popup.
    ControlCommands &commands() const { return *m_commands; }
    //! The editing of the grid, the bar-chart canvas and the time-ruler strip.
    TaskGridBinding &gridEditing() const { return *m_gridEditing; }
    HdtCanvasBinding &canvasEditing() const { return *m_canvasEditing; }
    RulerStripBinding &rulerEditing() const { return *m_rulerEditing; }
    bool viewReady() const { return m_viewReady; }
    //! The works the grid shows, in row order.
    CTasksPtr shownTasks() const;
    //! Days one scroll unit stands for.
    int32_t scrollFactor() const;
    QScrollBar &scrollBar() const { return *m_scroll; }
    PictureBox &canvas() const { return *m_canvas; }
    PictureBox &rulerStrip() const { return *m_ruler; }
    PictureBox &splitter() const { return *m_splitter; }
    //! Twips of the control's child widgets.
    int32_t gridWidthTwips() const { return m_gridWidth; }
    QRect canvasTwips() const { return m_canvasTwips; }
    QRect splitterTwips() const { return m_splitterTwips; }

Q_SIGNALS:
    void TaskDblClick(const varo::CTaskPtr &task);
    void TaskClick(const varo::CTaskPtr &task);
    void GridDblClick(const varo::CTaskPtr &task, int32_t col, int32_t row, const QString &text);
    void GridClick(const varo::CTaskPtr &task, int32_t col, int32_t row, const QString &text);
    void MenuClick(int16_t index);
    void MouseUp(int16_t button, int16_t shift, float x, float y);
    void RulerDblClick(varo::PrintSet *printSet);
    /*!
     * An import took the plan's place or added to it (a Microsoft Project
     * file, a P3 project, an XML plan document in place of the plan): the
     * plan is no longer the one its plan file holds, and a host saving it
     * asks for a name, as for a new plan.
     */
    void PlanImported();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    /*!
     * Runs \a body, a public member's, at the host's edge (RunMember): a
     * failure is told and false returned. A working database that found no
     * room is told as the temporary folder being full, naming the folder.
     */
    bool member(const std::function<void()> &body);
    //! member() for a member with a result: \a failed when it failed.
    template<typename Result, typename Body>
    Result member(Body &&body, Result failed)
    {
        member([&] { failed = body(); });
        return failed;
    }
    void readProperties(const PropertyBag &bag);
    //! Runs the page set-up over this control's plan, settings and picked ruler region.
    void runPageSetup();
    void startUp(std::shared_ptr<FileChooser> fileChooser);
    void releaseSession();
    void buildChildren();
    void connectChildren();
    void connectGrid();
    void connectCanvas();
    void connectSplitter();
    void followDocument();
    void planReplaced();
    void flushReports();
    //! Refreshes, once control is back in the event loop, what is marked by then.
    void queueFlush();
    //! A view setting the chart shows changed (not the plan): the next flush draws the chart again.
    void viewChanged();
    void refillRows(const QSet<int32_t> &ids);
    void onScroll(int value);
    void onSplitterPressed(QMouseEvent *event);
    void onSplitterMoved(QMouseEvent *event);
    void onSplitterReleased(QMouseEvent *event);
    void onCanvasWheel(QWheelEvent *event);
    void restCanvas();
    //! Keeps the Microsoft Project dialog request \a mode (1 import, 2 export) and arms Timer1, which opens it.
    void armTimer1(int32_t mode);
    //! Timer1's event: opens the dialog intProjectMode asks for, once per arming.
    void Timer1_Timer();
    //! What the XML plan document is written from.
    XmlPlanContent xmlContent() const;
    //! Replaces the plan from the document \a in as ShowWorkInfoFromXml does; a refusal names \a source, its file, if any.
    bool replaceFromXml(XmlElementStream &in, const QString &dateCheck, const QString &source);
    //! The Microsoft Project import dialog, owned by the control; after a completed import the new plan is shown.
    void runProjectImport();

    std::unique_ptr<ControlState> m_state;
    //! The Microsoft Project dialog request (1 import, 2 export) and the timer that opens it; made at the first request.
    int32_t intProjectMode = 0;
    QTimer *Timer1 = nullptr;
    std::shared_ptr<SharedModel> m_model;
    std::unique_ptr<HdtDisplayOptions> m_options;
    ViewWindows m_windows;
    TaskGridWidget *m_grid = nullptr;
    PictureBox *m_canvas = nullptr;
    PictureBox *m_ruler = nullptr;
    PictureBox *m_splitter = nullptr;
    QScrollBar *m_scroll = nullptr;
    //! The bar-chart canvas's mouse editing; a child object of the control.
    HdtCanvasBinding *m_canvasEditing = nullptr;
    std::unique_ptr<ControlCommands> m_commands;
    //! The grid's and the ruler strip's editing; child objects of the control.
    TaskGridBinding *m_gridEditing = nullptr;
    RulerStripBinding *m_rulerEditing = nullptr;
    QWidget *m_delphiContainer = nullptr;
    //! What the document reported since the grid and chart last showed the plan.
    struct PendingReports
    {
        bool everything = false;
        bool allRows = false;
        QSet<int32_t> works;
        //! A view setting changed: the chart is drawn again, the grid stays.
        bool chart = false;
        bool any() const { return everything || allRows || !works.isEmpty() || chart; }
    } m_pending;
    //! While a refresh puts the grid's top row and current cell back: the grid's scrolling then
    //! draws nothing, as the refresh draws the chart once when done.
    bool m_refreshing = false;
    bool m_flushQueued = false;

    uint32_t m_backColor = 0x80000005;
    int16_t m_backStyle = 1;
    bool m_bnDelphi = false;
    bool m_allowPopMenu = false;
    bool m_allowDrag = false;
    bool m_allowShowWorkInfo = false;
    bool m_showXH = false;
    bool m_viewReady = false;
    //! The plan GID every work carries in the XML plan document; set by reading one.
    QString m_planGID;

    int32_t m_gridWidth = 3105;
    QRect m_canvasTwips;
    QRect m_splitterTwips;
    int32_t m_autoSizeFirst = 0;
    int32_t m_autoSizeLast = 0;
    bool m_splitterDrag = false;
    int32_t m_splitterStart = 0;
};

} // namespace varo
