/*
 * Builds the popup's actions once and brings them in line with a TaskMenu at each opening. add()
 * stores an action under its entry; popup() copies the visible and enabled states over, has
 * syncHostItems() do the like for the host's entries, and only then shows the menu. A triggered
 * action calls chosen or hostChosen, which may be set after construction because they are tested
 * at that moment.
 */
#include "hdtedit/taskpopupmenu.h"

#include <QMenu>
#include <QWidget>

namespace varo {

// The owner deletes the menu through Qt's parentage, hence the defaulted destructor. The actions'
// handlers capture this, so this object must still exist whenever one fires.
TaskPopupMenu::TaskPopupMenu(QWidget &owner) : m_menu(new QMenu(&owner))
{
    m_menu->setObjectName(u"popmenu"_qs);
    QMenu &menu = *m_menu;
    // Each entry has to be added once in this constructor, since popup() uses all EntryCount
    // pointers without a null test.
    for (TaskMenu::Entry e : {TaskMenu::mnuReadnpl, TaskMenu::mnuImportNet, TaskMenu::mufile_new,
                              TaskMenu::mufile_insertT, TaskMenu::mufile_insert, TaskMenu::mufile_del,
                              TaskMenu::mufile_cut, TaskMenu::mufile_copy, TaskMenu::mufile_paste,
                              TaskMenu::mufile_merge, TaskMenu::mfile_3})
        add(menu, e);
    menu.addSeparator();
    add(menu, TaskMenu::upgrade);
    add(menu, TaskMenu::degrade);
    menu.addSeparator()->setVisible(false);
    for (TaskMenu::Entry e : {TaskMenu::redraw, TaskMenu::dwlt, TaskMenu::swlt})
        add(menu, e);
    menu.addSeparator();
    QMenu *pictures = menu.addMenu(u"图片"_qs);
    add(*pictures, TaskMenu::MnuHDTAddPic1);
    add(*pictures, TaskMenu::MnuHDTDElPic1);
    QMenu *texts = menu.addMenu(u"标注"_qs);
    for (TaskMenu::Entry e : {TaskMenu::MnuHDTADDTxt1, TaskMenu::MnuHDTChaTxt1, TaskMenu::MnuHDTDelTxt1})
        add(*texts, e);
    menu.addSeparator();
    for (TaskMenu::Entry e : {TaskMenu::mnuFile_1, TaskMenu::mnuFile_2, TaskMenu::mnu_wmf})
        add(menu, e);
}

TaskPopupMenu::~TaskPopupMenu() = default;

void TaskPopupMenu::add(QMenu &menu, TaskMenu::Entry entry)
{
    QAction *action = menu.addAction(TaskMenu::caption(entry));
    QObject::connect(action, &QAction::triggered, m_menu, [this, entry] {
        if (chosen)
            chosen(entry);
    });
    m_actions[entry] = action;
}

void TaskPopupMenu::syncHostItems(const TaskMenu &model)
{
    const std::vector<TaskMenu::HostItem> &items = model.hostItems();
    // Actions are only appended, so a captured index stays right: with 2 actions and 4 items,
    // indices 2 and 3 are created.
    while (m_hostActions.size() < items.size()) {
        const auto index = int16_t(m_hostActions.size());
        QAction *action = m_menu->addAction(QString());
        QObject::connect(action, &QAction::triggered, m_menu, [this, index] {
            if (hostChosen)
                hostChosen(index);
        });
        m_hostActions.push_back(action);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        m_hostActions[i]->setText(items[i].caption);
        m_hostActions[i]->setVisible(items[i].visible);
    }
}

void TaskPopupMenu::popup(const TaskMenu &model, const QPoint &globalPos)
{
    for (int e = 0; e < TaskMenu::EntryCount; ++e) {
        const auto entry = TaskMenu::Entry(e);
        m_actions[entry]->setVisible(model.visible(entry));
        m_actions[entry]->setEnabled(model.enabled(entry));
    }
    syncHostItems(model);
    m_menu->popup(globalPos);
}

} // namespace varo
