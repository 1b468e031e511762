// One member of each public header of the control: its document, the
// calculation, the store, the widgets and what its public members hand out
// (the editing commands and bindings, the display options).
#include "consumer.h"

#include "base/silentprompt.h"
#include "dialogs/controlglobals.h"
#include "dialogs/plandialogs.h"
#include "state/controlservices.h"
#include "state/controlstate.h"
#include "document/interactionstate.h"
#include "document/keptfilecontent.h"
#include "document/plandocument.h"
#include "state/sharedmodel.h"
#include "document/viewsettings.h"
#include "hdtedit/canvasfeedback.h"
#include "hdtedit/canvasoutcome.h"
#include "hdtedit/celleditor.h"
#include "hdtedit/celleditorhost.h"
#include "shell/controlcommands.h"
#include "hdtedit/editdialogs.h"
#include "hdtedit/editflags.h"
#include "shell/hdtcanvasbinding.h"
#include "hdtedit/hdtcanvascontroller.h"
#include "hdtedit/hdtcanvashost.h"
#include "hdtedit/hdtnoteselection.h"
#include "hdtedit/notecommands.h"
#include "shell/rulerstripbinding.h"
#include "hdtedit/rulerstripcontroller.h"
#include "shell/taskgridbinding.h"
#include "hdtedit/taskmenu.h"
#include "hdtedit/taskmenucommands.h"
#include "hdtedit/taskmenuhost.h"
#include "hdtedit/taskpopupmenu.h"
#include "hdtedit/workcommands.h"
#include "chartparts/xoroverlay.h"
#include "model/ctasks.h"
#include "planops/taskgrid.h"
#include "schedule/calcscratch.h"
#include "store/notecollections.h"
#include "schedule/schedulecalc.h"
#include "schedule/schedulemodel.h"
#include "schedule/workchanges.h"
#include "schedule/workchecks.h"
#include "hdtdraw/hdtoptions.h"
#include "shell/propertybag.h"
#include "ui/eventguard.h"
#include "ui/picturebox.h"
#include "ui/scrollrange.h"
#include "shell/taskgridmodel.h"
#include "planops/taskgrid.h"
#include "shell/taskgridwidget.h"
#include "shell/usercontrol1.h"
#include "shell/viewwindows.h"
#include "store/planfiles.h"
#include "store/planwithview.h"
#include "store/projectinfo.h"
#include "views/chdt.h"
#include "views/ctxts.h"
#include "xml/xmldocument.h"
#include "xml/xmlnode.h"
#include "xml/xmlnodelist.h"
#include "xml/xmlparseerror.h"

#include <QMenu>

using namespace varo;

namespace {

//! What the control hands a host through its public members.
void useEditing(Checks &check, UserControl1 &control)
{
    // A reference to the control's own options, so Set_hdt changes the control itself and not a
    // copy.
    HdtDisplayOptions &display = control.displayOptions();
    display.Set_hdt(false, true, true, true, false);
    check(display.bnShowName() && display.bnShowRelationLine(), "display options");
    ControlCommands &commands = control.commands();
    // A copy taken now; a later change to the control would not show in it. The same flags open
    // the grid menu below.
    const EditFlags flags = commands.flags();
    check(flags.AllowEdit == control.AllowEdit(), "editing commands");
    // The new control has no task with this number, and a null pointer is how the lookup says so.
    check(commands.works().getTaskFromWBS(QStringLiteral("9.9")) == nullptr, "work commands");
    check(!TaskMenu::caption(TaskMenu::mnuReadnpl).isEmpty(), "task menu");
    ControlState &state = control.state();
    // The state is passed twice because it fills two parameters. The call has to come before the
    // popup check, which looks at the actions the popup then holds.
    TaskMenuCommands::openOnGrid(commands.menu(), state, state, flags);
    check(!commands.popup().menu().actions().isEmpty(), "task popup");
    check(commands.globals().DisplayedTasks != nullptr, "control globals");
    PlanDialogs dialogs(state, state, state.printSet, state.bnAutoDwlt, state.services(), commands.globals(), &control);
    // Binding the reference compiles only while PlanDialogs can stand in for EditDialogs; nothing
    // is called through it, hence the attribute.
    [[maybe_unused]] EditDialogs &seam = dialogs;
    check(NoteText().size > 0, "edit dialogs");
    check(CellEditor::isEditable(2) && !control.gridEditing().cellEditor().bnChanged, "cell editor");
    HdtCanvasController &canvas = control.canvasEditing().controller();
    check(canvas.feedback().canvasPointer == 0 && CanvasFeedback().canvasPointer == 0, "canvas controller");
    check(CanvasOutcome().events.empty() && CanvasEvent().kind == CanvasEvent::TaskClick, "canvas outcome");
    // Declared before the note selection that is given it, so it is destroyed after it.
    XorOverlay marks;
    marks.draw(XorMark {});
    HdtNoteSelection notes(*control.gHDT(), marks);
    // The point lies at negative coordinates and no result is checked; the call only has to link
    // and return.
    notes.PInPicDwlt(-100, -100, false);
    check(control.rulerEditing().controller().intRulerRegion() >= 0, "ruler strip");
    check(!control.rulerEditing().menu().actions().isEmpty(), "ruler strip menu");
    // The interfaces a host implements to drive the controllers on its own.
    check(&CellEditorHost::gridRow && &HdtCanvasHost::canvasWidth && &NoteCommands::Canvas::measureNote &&
              &RulerStripController::Host::drawRulerStrip && &TaskMenuHost::ShowDWLT && &WorkCommands::Host::ShowHDT &&
              &TaskGrid::TopRow && &TaskGrid::Cols && &NoteCommands::deleteTexts,
          "host interfaces");
}

} // namespace

// Builds one control and takes it through editing, state, notes, widgets and XML in turn. The
// checks share that object, so the later ones see the state the earlier ones left, and moving one
// can change what it finds.
void useControl(Checks &check)
{
    // A host without a screen answers the control's messages itself: the
    // control keeps a prompt a host installed before it.
    SilentPrompt silent;
    // Returns the prompt that was installed before, which the last line puts back. The silent
    // prompt is declared outside the block below so that it outlives the control and can take
    // messages up to the control's destruction.
    Prompt *before = Prompt::install(&silent);
    {
        // The null pointer means no parent widget, so the control is owned by this block and ends
        // with it, before the earlier prompt returns.
        UserControl1 control(nullptr, ControlServices().fileChooser);
        useEditing(check, control);
        ControlState &state = control.state();
        // Still holds after useEditing, which sets no current task.
        check(state.CurrentTask == nullptr && state.DaysBeforeStart == 1, "control state");
        check(!state.privateFolder().isEmpty(), "plan document");
        // No file has been loaded, so there are no kept tables. The address of write is never
        // null; naming it only makes the compiler and linker find the member.
        check(!state.keptTables && &KeptFileContent::write, "kept file content");
        // Saves the control's texts to the live database, and GetTxt then reads the notes from the
        // same place into a separate collection. No note was added, so the count must be 0.
        Save(*control.gHDT()->DTXTS, state.liveDatabase());
        CTxtS notes;
        GetTxt(notes, QStringLiteral("HDT"), state.liveDatabase());
        check(notes.Count() == 0, "note tables");
        check(CalcScratch().capacity() == 0 && state.scheduleModel().Tasks != nullptr, "calculation model");
        WorkChanges changes;
        changes.markAll();
        check(changes.all(), "work changes");
        // Building the object from the control's model is the whole test here.
        WorkChecks checks(state.scheduleModel());
        check(!ProjectInfoColumnNames().isEmpty(), "project record");
        // The exception must not escape: the guard catches it and answers false.
        check(!RunGuarded([] { throw std::runtime_error("raised"); }), "event guard");
        control.canvas().setBackColor(Qt::white);
        check(control.canvas().backColor() == QColor(Qt::white), "picture box");
        PropertyBag bag;
        control.WriteProperties(bag);
        // The second argument is the answer for a property the bag does not hold, so the check
        // accepts a written true as well as an entry left out.
        check(bag.ReadProperty(QStringLiteral("AllowEdit"), true).toBool(), "property bag");
        // Only called, so that it has to compile and link; its result is not looked at.
        ChartScrollRange(10, 5, 2);
        // Asked while the control is alive, so it belongs inside this block.
        check(SharedModel::exists(), "shared model");
        TaskGridModel cells;
        // The size comes first so that cell (1, 1) lies inside the grid when it is set.
        cells.setGridRows(2);
        cells.setGridCols(2);
        cells.setCell(1, 1, QStringLiteral("a"));
        check(cells.cell(1, 1) == QStringLiteral("a"), "task grid model");
        control.grid().setText(QStringLiteral("x"));
        check(bool(ViewWindows::installed().dwlt), "view windows");
        XmlDocument doc;
        // The document makes the element and appendChild attaches it; the returned node is the one
        // the task is written under.
        XmlNode tasks = doc.node().appendChild(doc.createElement(QStringLiteral("tasks")));
        // A newly created task is enough: it must add exactly one child to the tasks node.
        control.WriteTaskXML(CTask::create(), doc, tasks);
        const XmlNodeList written = tasks.childNodes();
        // loadXML runs only if the count is right. The children are counted first because loading
        // gives the document new content.
        check(written.length() == 1 && doc.loadXML(control.SaveWorkInfoToXml(QString())), "XML document");
        // Must follow loadXML, since it describes the latest load.
        const XmlParseError parsed = doc.parseError();
        check(!parsed.failed(), "XML parse error");
    }
    // Must run before silent goes out of scope, or the installed pointer would refer to a
    // destroyed object.
    Prompt::install(before);
}
