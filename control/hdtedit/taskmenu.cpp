/*
 * Works out which popup entries are usable from the current work, the clipboard and the chart's
 * selection, and holds extra entries whose captions the host sets. The flags are computed on
 * request and do not follow later changes, so they have to be updated before the menu opens.
 * lockEdits only switches entries off and therefore has to come after such an update.
 */
#include "hdtedit/taskmenu.h"

#include "model/ctasks.h"
#include "document/interactionstate.h"
#include "document/viewsettings.h"
#include "views/chdt.h"

namespace varo {

namespace {

constexpr int16_t DeepestLevel = 6;
constexpr int16_t FlowWork = 2;

// Merging needs at least two works, and one unsuitable work rules out the whole selection: one
// with progress, with child works, or with a FlowInfo or Unit that is more than blanks.
bool mergeable(const CTasks &selection)
{
    if (selection.Count() <= 1)
        return false;
    for (const CTaskPtr &work : selection) {
        if (work->percent1 > 0 || (work->childTasks && work->childTasks->Count() > 0) ||
            !work->FlowInfo.trimmed().isEmpty() || !work->Unit.trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

TaskMenu::TaskMenu()
{
    m_enabled.fill(true);
    // This hidden first entry has to exist from the start, because SetExtMnu takes it as the
    // pattern for further ones.
    m_hostItems.push_back({u"菜单0"_qs, false});
}

QString TaskMenu::caption(Entry entry)
{
    // The entry's value is the index here, so the captions have to stay in the order of the Entry
    // values.
    static const std::array<QString, EntryCount> captions{
        u"读取TEVO进度计划"_qs, u"导入子项目"_qs, u"新建任务"_qs, u"插入任务"_qs, u"插入子任务"_qs,
        u"删除任务"_qs,         u"剪切任务"_qs,   u"复制任务"_qs, u"粘贴任务"_qs, u"合并任务"_qs,
        u"查询任务"_qs,         u"升级任务"_qs,   u"降级任务"_qs, u"刷新"_qs,     u"双代号"_qs,
        u"单代号"_qs,           u"加入图片..."_qs, u"删除图片"_qs, u"添加标注"_qs, u"修改标注"_qs,
        u"删除标注"_qs,         u"打印预览"_qs,   u"页面设置"_qs, u"输出WMF"_qs};
    return captions[entry];
}

bool TaskMenu::visible(Entry entry) const { return entry != mufile_merge && entry != mfile_3 && entry != redraw; }

void TaskMenu::UpdateTaskMenuState(InteractionState &interaction, const ViewSettings &settings)
{
    for (Entry e : {mufile_new, mufile_insert, mufile_del, mufile_paste, mufile_copy, mufile_cut, mufile_merge,
                    upgrade, degrade})
        m_enabled[e] = true;
    // A reference, not a copy: picking the first selected work below also makes it the current
    // work in interaction.
    CTaskPtr &current = interaction.CurrentTask;
    const bool clipboardHolds = interaction.ClipboardTasks && interaction.ClipboardTasks->Count() > 0;
    // Decided before the selection is looked at, since pasting needs none: without a current work
    // a filled clipboard is enough. A milestone or a work of Flow 2 cannot take the paste.
    m_enabled[mufile_paste] = clipboardHolds && (!current || (current->kind != 里程碑 && current->Flow != FlowWork));
    const CTasksPtr selection = settings.printSet->mHDT->SelTasks;
    if (!selection || selection->Count() == 0) {
        for (Entry e : {mufile_insert, mufile_del, mufile_copy, mufile_cut, mufile_merge, upgrade, degrade})
            m_enabled[e] = false;
        return;
    }
    if (!current)
        current = selection->Item(1);
    if (current->Flow == FlowWork) {
        for (Entry e : {mufile_insert, mufile_del, mufile_cut, mufile_merge, upgrade, degrade})
            m_enabled[e] = false;
        return;
    }
    // Level 1 is the top, so a work there has nowhere to rise. Lowering is judged over the whole
    // selection, raising by the current work alone.
    m_enabled[upgrade] = current->BLevel > 1;
    m_enabled[degrade] = CanDegradeSelection(*selection);
    m_enabled[mufile_merge] = mergeable(*selection);
}

void TaskMenu::prepare(InteractionState &interaction, const ViewSettings &settings)
{
    UpdateTaskMenuState(interaction, settings);
    if (const CTaskPtr current = interaction.CurrentTask) {
        for (Entry e : {mufile_del, mufile_cut, upgrade, degrade})
            m_enabled[e] = !current->readOnly;
    }
}

void TaskMenu::lockEdits()
{
    // mufile_copy is not in the list, so copying stays as it was. UpdateTaskMenuState would switch
    // mufile_new on again.
    for (Entry e : {mnuImportNet, mufile_new, mufile_insertT, mufile_insert, mufile_del, mufile_cut, mufile_paste,
                    mufile_merge, upgrade, degrade, redraw, MnuHDTAddPic1, MnuHDTDElPic1, MnuHDTADDTxt1,
                    MnuHDTChaTxt1, MnuHDTDelTxt1})
        m_enabled[e] = false;
}

void TaskMenu::SetExtMnu(int16_t n)
{
    if (n == 0) {
        m_hostItems.front().visible = false;
        return;
    }
    for (int16_t i = 0; i < n; ++i) {
        // Entries made by an earlier call stay as the host left them; only missing ones are created.
        if (size_t(i) >= m_hostItems.size())
            m_hostItems.push_back({m_hostItems.front().caption, false});
        m_hostItems[size_t(i)].visible = true;
    }
}

QString TaskMenu::MenuText(int16_t index) const
{
    // An index out of range gives an empty text here and is ignored by setMenuText.
    return index >= 0 && size_t(index) < m_hostItems.size() ? m_hostItems[size_t(index)].caption : QString();
}

void TaskMenu::setMenuText(int16_t index, const QString &text)
{
    if (index >= 0 && size_t(index) < m_hostItems.size())
        m_hostItems[size_t(index)].caption = text;
}

// One work at level 6 or with Flow of 2 or more blocks all: levels 3 and 6 together give false. An
// empty list gives true, so UpdateTaskMenuState deals with an empty selection before asking.
bool CanDegradeSelection(const CTasks &list)
{
    for (const CTaskPtr &work : list) {
        if (work->BLevel >= DeepestLevel || work->Flow >= FlowWork)
            return false;
    }
    return true;
}

} // namespace varo
