#pragma once

#include <QString>

namespace varo {

/*!
 * One tab of the page set-up dialog. The dialog fills every tab when it
 * opens, asks every tab for a refusal before it writes anything, tries the
 * page grid with the values the tabs would write, and only when none
 * refuses lets each tab write its fields back, so a refused OK leaves the
 * page model and the view models as they were.
 */
class PageSetupTab
{
public:
    virtual ~PageSetupTab() = default;

    //! Fills the tab's fields from the page model and the view models.
    virtual void load() = 0;
    //! The message naming the first field that may not be written; empty
    //! when the tab may apply.
    virtual QString refusal() const = 0;
    //! Writes the tab's fields back; called only after no tab refused.
    virtual void apply() = 0;
    //! Writes of its fields only those the page grid reads, as apply()
    //! would, for a trial of the grid that the dialog takes back.
    virtual void writePageValues() {}
};

} // namespace varo
