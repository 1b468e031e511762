#pragma once

#include "hdtedit/taskmenu.h"

#include <array>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace varo {

/*!
 * The task popup as a widget: the menu built once in its order, with the
 * picture and note submenus and the separators, its entries shown and
 * enabled as a TaskMenu says when it opens, and the host's entries at its
 * end. It opens without running an event loop of its own; the chosen entry
 * goes to \a chosen or \a hostChosen.
 */
class TaskPopupMenu
{
public:
    explicit TaskPopupMenu(QWidget &owner);
    ~TaskPopupMenu();
    TaskPopupMenu(const TaskPopupMenu &) = delete;
    TaskPopupMenu &operator=(const TaskPopupMenu &) = delete;

    std::function<void(TaskMenu::Entry)> chosen;
    std::function<void(int16_t)> hostChosen;

    //! Opens at \a globalPos with the entries as \a model gives them.
    void popup(const TaskMenu &model, const QPoint &globalPos);
    QMenu &menu() const { return *m_menu; }
    //! The action of \a entry, for tests.
    QAction *action(TaskMenu::Entry entry) const { return m_actions[entry]; }

private:
    void add(QMenu &menu, TaskMenu::Entry entry);
    void syncHostItems(const TaskMenu &model);

    QMenu *m_menu;
    std::array<QAction *, TaskMenu::EntryCount> m_actions{};
    std::vector<QAction *> m_hostActions;
};

} // namespace varo
