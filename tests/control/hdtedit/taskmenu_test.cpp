/*
 * Checks which entries of the task popup are enabled for a given selection, clipboard and current
 * work, and how the host's own entries are kept. UpdateTaskMenuState computes the states from what
 * is set, while prepare also makes the first selected work current. The results are compared as
 * captions joined in the fixed order of enabled().
 */
#include "editplan.h"
#include "hdtedit/taskmenu.h"

namespace varo {
namespace {

class TaskMenuTest : public EditPlan
{
protected:
    //! The task entries that are enabled, by caption.
    QStringList enabled() const
    {
        QStringList out;
        for (TaskMenu::Entry e : {TaskMenu::mufile_new, TaskMenu::mufile_insertT, TaskMenu::mufile_insert,
                                  TaskMenu::mufile_del, TaskMenu::mufile_cut, TaskMenu::mufile_copy,
                                  TaskMenu::mufile_paste, TaskMenu::mufile_merge, TaskMenu::upgrade,
                                  TaskMenu::degrade})
            if (menu.enabled(e))
                out << TaskMenu::caption(e);
        return out;
    }
    void select(std::initializer_list<int32_t> ids)
    {
        view().SelTasks->Clear();
        for (int32_t id : ids)
            view().SelTasks->Add(at(id));
    }

    TaskMenu menu;
};

TEST_F(TaskMenuTest, EntriesFollowTheSelectionTheClipboardAndTheCurrentWork)
{
    auto child = std::make_shared<CTask>();
    child->Id = 70;
    child->BLevel = 2;
    state.Tasks->Add(child);
    auto deep = std::make_shared<CTask>();
    deep->Id = 80;
    deep->BLevel = 6;
    state.Tasks->Add(deep);
    // These two settings make 20 and 60 differ from the plain works: 20 loses its editing entries,
    // and 60 can't be merged.
    at(20)->Flow = 2;
    at(60)->percent1 = 10;
    // The rows work in pairs. Selecting 10 with 40 offers the merge entry, 10 with 60 does not; 70
    // on level 2 can go up and down, and adding 80 on level 6 takes the way down. A current id of
    // 0 means no current work.
    const struct
    {
        std::vector<int32_t> selection;
        int32_t current;
        bool clipboard;
        const char *expected;
    } cases[] = {
        {{}, 0, false, "新建任务 插入任务"},
        {{}, 0, true, "新建任务 插入任务 粘贴任务"},
        {{}, 30, true, "新建任务 插入任务"},
        {{}, 20, true, "新建任务 插入任务"},
        {{10}, 0, false, "新建任务 插入任务 插入子任务 删除任务 剪切任务 复制任务 降级任务"},
        {{10, 40}, 10, false, "新建任务 插入任务 插入子任务 删除任务 剪切任务 复制任务 合并任务 降级任务"},
        {{10, 60}, 10, false, "新建任务 插入任务 插入子任务 删除任务 剪切任务 复制任务 降级任务"},
        {{70}, 70, false, "新建任务 插入任务 插入子任务 删除任务 剪切任务 复制任务 升级任务 降级任务"},
        {{70, 80}, 70, false, "新建任务 插入任务 插入子任务 删除任务 剪切任务 复制任务 合并任务 升级任务"},
        {{20}, 20, true, "新建任务 插入任务 复制任务"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        view().SelTasks->Clear();
        for (int32_t id : c.selection)
            view().SelTasks->Add(at(id));
        state.CurrentTask = c.current ? at(c.current) : nullptr;
        // A fresh clipboard for each row, so that a filled one does not reach the next.
        state.ClipboardTasks = std::make_shared<CTasks>();
        if (c.clipboard)
            state.ClipboardTasks->Add(std::make_shared<CTask>());
        menu.UpdateTaskMenuState(state, state);
        EXPECT_EQ(enabled().join(u' '), QString::fromUtf8(c.expected));
    }
}

TEST_F(TaskMenuTest, TheFirstSelectedWorkBecomesCurrentAndAReadOnlyOneLocksItsEntries)
{
    // The order matters: 50 comes first and becomes current, although 10 is selected too.
    // Deleting, cutting and changing the level are then off.
    select({50, 10});
    state.CurrentTask = nullptr;
    menu.prepare(state, state);
    EXPECT_EQ(state.CurrentTask, at(50));
    EXPECT_EQ(enabled().join(u' '), u"新建任务 插入任务 插入子任务 复制任务 合并任务"_qs);
}

TEST_F(TaskMenuTest, HostEntriesAreCreatedOnceAndShownAsAsked)
{
    EXPECT_EQ(menu.hostItems().size(), 1u);
    EXPECT_FALSE(menu.hostItems()[0].visible);
    menu.SetExtMnu(3);
    ASSERT_EQ(menu.hostItems().size(), 3u);
    EXPECT_EQ(menu.MenuText(2), u"菜单0"_qs);
    EXPECT_TRUE(menu.hostItems()[2].visible);
    menu.setMenuText(1, u"导出"_qs);
    // Asking for none hides the first entry but leaves the list at its length and the others
    // visible.
    menu.SetExtMnu(0);
    EXPECT_FALSE(menu.hostItems()[0].visible);
    EXPECT_TRUE(menu.hostItems()[1].visible);
    menu.SetExtMnu(4);
    ASSERT_EQ(menu.hostItems().size(), 4u);
    // Growing the list from three to four keeps the caption set before.
    EXPECT_EQ(menu.MenuText(1), u"导出"_qs);
    EXPECT_TRUE(menu.hostItems()[0].visible);
    // A negative number must neither shrink nor extend the list.
    menu.SetExtMnu(-1);
    EXPECT_EQ(menu.hostItems().size(), 4u);
}

} // namespace
} // namespace varo
