/*
 * Edits or deletes the relation of two works, which is held twice: the successor's join names the
 * predecessor and the predecessor's join1 names the successor. The opener sets the works and the
 * mode; exec then calls activate, which settles the pair and loads its type and lag. Apply and
 * Delete change both lists, mark both works and recalculate. With bDJXFocus set on the page model
 * a grid can list several pairs, and a click on one runs activate for it. Closing passes through
 * done, which restores the mode and clears the pair state.
 */
#include "f2_3.h"

#include "base/prompt.h"
#include "base/vberror.h"
#include "base/vbnumbers.h"
#include "controlglobals.h"
#include "document/plandocument.h"
#include "device/printset.h"
#include "model/relationentry.h"
#include "planops/outlinehelpers.h"
#include "relationeditcontroller.h"
#include "schedule/schedulecalc.h"
#include "ui/eventguard.h"
#include "ui/twips.h"
#include "ui/updownbuttons.h"
#include "views/chdt.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <cmath>
#include <limits>

namespace varo {

using dialogs::pixelsY;
using dialogs::twipsRect;

namespace {

const QString errorTitle = QStringLiteral("错误");
// Sizes are in twips. The pair grid starts at 1750, below the short height, and ends at 4150,
// within the tall one.
constexpr int clientWidth = 4725;
constexpr int shortHeight = 1650;
constexpr int tallHeight = 4230;

const QStringList &typeEntries()
{
    // The first two letters are the code that apply cuts off and stores. Finish-start must stay
    // first, as it is the choice for a new relation and for a pair without one.
    static const QStringList entries {QStringLiteral("FS 完成-开始"), QStringLiteral("SS 开始-开始"),
                                      QStringLiteral("SF 开始-完成"), QStringLiteral("FF 完成-完成")};
    return entries;
}

//! The list entry of type code \a code; the code itself when it is none of the four.
QString typeEntry(const QString &code)
{
    // An empty code is ruled out because every entry starts with the empty text.
    for (const QString &entry : typeEntries())
        if (entry.startsWith(code) && !code.isEmpty())
            return entry;
    return code;
}

struct FoundRelation
{
    QString type;
    float lag = 0;
};

//! The first entry of \a join naming \a predecessorId: its type ("FS" when none) and lag.
std::optional<FoundRelation> findRelation(const QString &join, int32_t predecessorId)
{
    const QString idText = QString::number(predecessorId);
    // Comparing ids as numbers, not as text, keeps 12 from being found in an entry for 112.
    for (const QString &part : join.split(u';')) {
        if (RelationEntry::workId(RelationEntry::leadingNumber(part)) != predecessorId)
            continue;
        FoundRelation found;
        // In "12SS3" the id ends at 2, the next two letters give SS and the rest is the lag, 3. A
        // bare "12" has no type and so counts as FS.
        const qsizetype afterId = part.indexOf(idText) + idText.size();
        found.type = part.mid(afterId, 2);
        if (found.type.isEmpty())
            found.type = QStringLiteral("FS");
        found.lag = float(vb::Val(QStringView(part).mid(afterId + 2)));
        return found;
    }
    return std::nullopt;
}

//! The entry naming \a otherId: the bare id for a finish-start relation without lag.
QString entryText(int32_t otherId, const QString &type, float lag)
{
    // findRelation reads the bare id back as the same relation. Otherwise type and lag both
    // follow: 12 with SS and 3 gives "12SS3".
    if (type == u"FS" && lag == 0)
        return QString::number(otherId);
    return QString::number(otherId) + type + vb::singleText(lag);
}

QLabel *label(const QString &text, const QRect &place, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

QLineEdit *nameBox(const char16_t *name, const QRect &place, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf16(name));
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    // The box shows a name and takes no input: it is skipped by Tab and gets the button colour as
    // its background, so that it looks like part of the dialog.
    box->setFocusPolicy(Qt::NoFocus);
    QPalette face = box->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    box->setPalette(face);
    return box;
}

//! The sunken line (dark over white) between the fields and the buttons.
void separator(int top, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twipsRect(60, top, clientWidth - 120, 60));
}

QPushButton *button(const QString &text, const char16_t *name, int left, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf16(name));
    b->setGeometry(twipsRect(left, 1290, 1000, 330));
    return b;
}

} // namespace

// The widgets have the dialog as parent and are deleted with it. The plan, page model and globals
// are the caller's and must outlive the dialog.
F2_3::F2_3(PlanDocument &state, CTaskPtr &currentWork, PrintSetPtr &pageModel, bool &relayoutNetwork,
           ControlGlobals &globals, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_currentWork(currentWork)
    , m_pageModel(pageModel)
    , m_relayoutNetwork(relayoutNetwork)
    , m_globals(globals)
    , Text1_0(nameBox(u"Text1_0", twipsRect(1000, 120, 3600, 300), this))
    , Text1_1(nameBox(u"Text1_1", twipsRect(1000, 480, 3600, 300), this))
    , Combo1(new QComboBox(this))
    , Text3(new QLineEdit(QStringLiteral("0"), this))
    , Apply(button(QStringLiteral("应用"), u"Apply", 1300, this))
    , Delete(button(QStringLiteral("删除"), u"Delete", 2450, this))
    , Exit(button(QStringLiteral("退出"), u"Exit", 3600, this))
    , DJXGrid(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("修改搭接关系"));
    label(QStringLiteral("紧前工作"), twipsRect(120, 150, 860, 255), this);
    label(QStringLiteral("紧后工作"), twipsRect(120, 510, 860, 255), this);
    label(QStringLiteral("关系表述"), twipsRect(120, 870, 860, 255), this);
    label(QStringLiteral("搭接时间"), twipsRect(2840, 870, 860, 255), this);

    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(1000, 840, 1740, 300));
    Combo1->addItems(typeEntries());
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(twipsRect(3640, 840, 660, 300));
    Text3->setAlignment(Qt::AlignCenter);
    // Digits, signs and the point only, typed or pasted: no text can add an entry to a list.
    Text3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9.]*")), Text3));
    auto *UpDown1 = new UpDownButtons(Text3, 0, 999, this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(twipsRect(4300, 840, 270, 300));
    separator(1185, this);

    // Return in the lag field therefore applies the relation.
    Apply->setDefault(true);
    connect(Apply, &QPushButton::clicked, this, [this] { RunGuarded([this] { apply(); }); });
    connect(Delete, &QPushButton::clicked, this, [this] { RunGuarded([this] { deleteRelation(); }); });
    connect(Exit, &QPushButton::clicked, this, &F2_3::exitDialog);

    DJXGrid->setObjectName(QStringLiteral("DJXGrid"));
    DJXGrid->setGeometry(twipsRect(60, 1750, clientWidth - 120, 2400));
    DJXGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DJXGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DJXGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DJXGrid->verticalHeader()->hide();
    // Table rows count from 0 and pairs from 1.
    connect(DJXGrid, &QTableWidget::cellClicked, this, [this](int row, int) { pairClicked(row + 1); });
}

int F2_3::exec()
{
    // The flag alone is not enough: opened from the network, the dialog stays short and without
    // the grid.
    const bool withPairs = m_globals.RelationEditorMode == u"F2_1" && m_pageModel->bDJXFocus;
    setFixedSize(twipsRect(0, 0, clientWidth, withPairs ? tallHeight : shortHeight).size());
    DJXGrid->setVisible(withPairs);
    if (withPairs)
        fillPairGrid();
    // A pair that cannot be settled ends the dialog before it is shown. It goes through done all
    // the same, so that the mode and the pair state are reset as after a normal close.
    if (!activate()) {
        done(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

bool F2_3::activate()
{
    try {
        // Kept for done to put back when the dialog closes.
        m_savedMode = m_globals.RelationEditorMode;
        // A relation drawn on the network runs from the current work to SwltTask. Otherwise the
        // current work is the successor and JsTask already holds the predecessor, set by the
        // opener or by a click in the grid.
        if (m_globals.RelationEditorMode == u"GYSE") {
            JeTask = SwltTask;
            JsTask = m_currentWork;
        } else {
            JeTask = m_currentWork;
        }
        // Both works are dereferenced below. The error is caught in this method, shown as a
        // warning and turned into false.
        if (!JsTask || !JeTask)
            throw VbError(91);
        // The successor's list decides whether the relation exists. The result, kept in m_related,
        // makes apply replace an entry or add one, and enables Delete.
        const std::optional<FoundRelation> found = findRelation(JeTask->join, JsTask->Id);
        StJ = found ? found->type : QString();
        InD = found ? found->lag : 0;
        Text1_0->setText(JsTask->Name);
        Text1_1->setText(JeTask->Name);
        Text3->setText(vb::singleText(InD));
        m_related = found.has_value();
        if (m_related) {
            // The box holds full entries, so the two-letter code is widened before the search. An
            // unknown code is not found and leaves the selection as it was.
            const int entry = Combo1->findText(typeEntry(StJ));
            if (entry >= 0)
                Combo1->setCurrentIndex(entry);
        } else {
            Combo1->setCurrentIndex(0);
        }
        Delete->setEnabled(m_related);
        if (m_currentWork && m_currentWork->Flow == 2)
            Combo1->setEnabled(false);
        return true;
    } catch (const VbError &e) {
        Prompt::current().message(e.description(), Prompt::Warning, errorTitle);
        return false;
    }
}

std::optional<float> F2_3::lagValue() const
{
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the system uses. The validator
    // lets through an empty text or "+-3", and these leave ok false.
    const double lag = QLocale::c().toDouble(Text3->text(), &ok);
    // The lag is written back as its shortest text, which must read as the same number.
    if (ok && std::isfinite(lag) && std::fabs(lag) <= std::numeric_limits<float>::max()
        && float(vb::Val(vb::singleText(float(lag)))) == float(lag))
        return float(lag);
    // Reached for anything that is no number, is too large for a float or does not survive being
    // written and read back. The focus returns to the field for another try.
    Prompt::current().message(QStringLiteral("搭接时间必须是数字！"), Prompt::Critical, errorTitle);
    Text3->setFocus();
    return std::nullopt;
}

// The type, the lag and the test for a loop come before the first change, so a refused entry
// leaves both works as they were.
void F2_3::apply()
{
    if (Combo1->currentIndex() < 0) {
        Prompt::current().message(QStringLiteral("请确定搭接关系！"), Prompt::Critical, errorTitle);
        return;
    }
    const std::optional<float> lag = lagValue();
    if (!lag)
        return;
    const QString type = Combo1->currentText().left(2);
    // Each side names the other work. For predecessor 3, successor 7, SS and lag 2 the successor's
    // join gets "3SS2" and the predecessor's join1 gets "7SS2".
    const QString successorSide = entryText(JsTask->Id, type, *lag);
    const QString predecessorSide = entryText(JeTask->Id, type, *lag);
    const QString predecessorId = QString::number(JsTask->Id);
    const QString successorId = QString::number(JeTask->Id);
    // A false answer is taken as a loop in the network, and the relation is not stored.
    if (!m_state.Tasks->lineJC(successorId, predecessorId)) {
        Prompt::current().message(QStringLiteral("网络产生了回路！"), Prompt::Critical, errorTitle);
        return;
    }
    m_globals.bnChanged = true;
    // Appending to an existing relation would list the pair twice, so its entries are handed to
    // the remove calls with their new text. A new entry ends with the semicolon at which
    // findRelation splits the list.
    if (m_related) {
        if (!JsTask->join1.isEmpty())
            JsTask->RemoveJoin1(successorId, predecessorSide);
        if (!JeTask->join.isEmpty())
            JeTask->RemoveJoin(predecessorId, successorSide);
    } else {
        JsTask->join1 += predecessorSide + u';';
        JeTask->join += successorSide + u';';
    }
    // The marks must be set before the calculation runs.
    markPair();
    if (m_pageModel->bDJXFocus)
        fillPairGrid();
    recalculate();
    // With the grid the dialog stays open. Running activate again finds the relation just stored,
    // so the next Apply replaces it and Delete becomes available.
    if (m_pageModel->bDJXFocus)
        activate();
    else
        accept();
}

void F2_3::deleteRelation()
{
    m_globals.bnChanged = true;
    // Both lists lose their entry, or one work would still name the other.
    JeTask->RemoveJoin(QString::number(JsTask->Id));
    JsTask->RemoveJoin1(QString::number(JeTask->Id));
    markPair();
    m_state.Project->keyChange = true;
    recalculate();
    // Without a current row this gives 0, which the test below turns away.
    const int row = DJXGrid->currentRow() + 1;
    // More than 2 with the heading counted means at least two pairs, so one remains to be edited.
    // Deleting the last pair closes the dialog instead.
    if (m_pageModel->bDJXFocus && nDJXGridRows > 2 && mHdt && row >= 1) {
        // The chart's array and the grid lose the same pair, as later clicks look the pair up by
        // its row number. The array counts from 1, the grid from 0.
        mHdt->mDJXRectCol.RemoveAtDJXRelationArray(row);
        DJXGrid->removeRow(row - 1);
        --nDJXGridRows;
        // Of three pairs, deleting the third lowers the count from 4 to 3 and selects pair 2;
        // deleting the first selects the pair that moved up into row 1.
        const int next = std::min(row, nDJXGridRows - 1);
        DJXGrid->setCurrentCell(next - 1, 0);
        // Setting the current cell from code sends no cellClicked, so the pair has to be loaded
        // here.
        pairClicked(next);
        return;
    }
    accept();
}

void F2_3::markPair()
{
    // The calculation writes only the works it changed: the relation lists may change no time at all.
    m_state.changes().mark(JsTask->Id);
    m_state.changes().mark(JeTask->Id);
}

void F2_3::recalculate()
{
    RelationEditController(m_state, m_relayoutNetwork).recalculate(JsTask);
}

void F2_3::exitDialog()
{
    m_state.Project->blnRedraw = false;
    reject();
}

// QDialog's accept and reject both end here, as does the early exit in exec. The pair flag and
// count are cleared so that they do not carry over into the next opening.
void F2_3::done(int result)
{
    m_globals.RelationEditorMode = m_savedMode;
    m_pageModel->bDJXFocus = false;
    nDJXGridRows = 0;
    QDialog::done(result);
}

// False without a chart or when either work is not found among those shown. The two outputs may
// have been changed even then, so callers use them just after true.
bool F2_3::findPair(int row, CTaskPtr &successor, CTaskPtr &predecessor) const
{
    if (!mHdt)
        return false;
    const CTasks &shown = *m_globals.DisplayedTasks;
    successor = shown.Item(QString::number(mHdt->mDJXRectCol.DJXRelationArraySTask(row)));
    predecessor = shown.Item(QString::number(mHdt->mDJXRectCol.DJXRelationArrayETask(row)));
    return successor && predecessor;
}

void F2_3::fillPairGrid()
{
    // Taken before the grid is rebuilt; with no current row, -1 becomes the first row.
    const int current = std::max(0, DJXGrid->currentRow());
    DJXGrid->clear();
    DJXGrid->setColumnCount(5);
    // The count includes the heading, which the table draws by itself. A count of 0 is held at no
    // rows.
    DJXGrid->setRowCount(std::max(0, nDJXGridRows - 1));
    // Delete takes the current row's pair: the list starts on the first pair, the one the
    // opener shows, and a refill stays on the pair being edited.
    if (DJXGrid->rowCount() > 0)
        DJXGrid->setCurrentCell(std::min(current, DJXGrid->rowCount() - 1), 0);
    DJXGrid->setHorizontalHeaderLabels({QStringLiteral("编号"), QStringLiteral("紧前工作"),
                                        QStringLiteral("紧后工作"), QStringLiteral("关系"),
                                        QStringLiteral("时间")});
    DJXGrid->horizontalHeader()->setFixedHeight(pixelsY(400));
    // The two work columns share what the number, type and lag columns leave.
    const int widths[] = {500, 0, 0, 1200, 500};
    // A width of 0 marks a column that stretches.
    for (int column = 0; column < 5; ++column) {
        if (widths[column])
            DJXGrid->setColumnWidth(column, dialogs::pixelsX(widths[column]));
        else
            DJXGrid->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    for (int row = 1; row < nDJXGridRows; ++row) {
        CTaskPtr successor;
        CTaskPtr predecessor;
        if (!findPair(row, successor, predecessor))
            return;
        const std::optional<FoundRelation> found = findRelation(successor->join, predecessor->Id);
        // A pair that has no relation in the successor's list shows as finish-start with lag 0,
        // the same start values that activate gives a new relation.
        const QString cells[] = {QString::number(row),
                                 QString::number(predecessor->Id) + u' ' + predecessor->Name,
                                 QString::number(successor->Id) + u' ' + successor->Name,
                                 found ? typeEntry(found->type) : typeEntries().first(),
                                 vb::singleText(found ? found->lag : 0)};
        // The table takes ownership of the items.
        for (int column = 0; column < 5; ++column)
            DJXGrid->setItem(row - 1, column, new QTableWidgetItem(cells[column]));
    }
}

void F2_3::pairClicked(int row)
{
    CTaskPtr successor;
    CTaskPtr predecessor;
    // A row whose works cannot be found leaves the pair being edited unchanged.
    if (!findPair(row, successor, predecessor))
        return;
    // The grid is shown just in the bar chart's mode, where activate takes the current work as
    // successor, so both works must be set before it runs.
    m_currentWork = successor;
    JsTask = predecessor;
    activate();
}

} // namespace varo
