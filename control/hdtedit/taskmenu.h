#pragma once

#include "varo_chart_export.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace varo {

struct InteractionState;
struct ViewSettings;

/*!
 * The task popup menu as a model: its entries with their captions, which
 * are shown and which enabled, and the host's own entries at its end. The
 * widget builds its menu from this before it opens and hands the chosen
 * entry back to the control's command routing. The ruler menu and the
 * never-shown menu "pop" hold no state.
 */
class VARO_CHART_EXPORT TaskMenu
{
public:
    enum Entry : uint8_t {
        mnuReadnpl,
        mnuImportNet,
        mufile_new,
        mufile_insertT,
        mufile_insert,
        mufile_del,
        mufile_cut,
        mufile_copy,
        mufile_paste,
        mufile_merge,
        mfile_3,
        upgrade,
        degrade,
        redraw,
        dwlt,
        swlt,
        MnuHDTAddPic1,
        MnuHDTDElPic1,
        MnuHDTADDTxt1,
        MnuHDTChaTxt1,
        MnuHDTDelTxt1,
        mnuFile_1,
        mnuFile_2,
        mnu_wmf,
        EntryCount
    };

    //! One host entry (mnuEXT(i)).
    struct HostItem
    {
        QString caption;
        bool visible = false;
    };

    TaskMenu();

    static QString caption(Entry entry);
    bool visible(Entry entry) const;
    bool enabled(Entry entry) const { return m_enabled[entry]; }
    void setEnabled(Entry entry, bool on) { m_enabled[entry] = on; }

    /*!
     * The entries' states before the menu opens, from the clipboard, the bar
     * chart's selection and the current work (which becomes the first
     * selected work when there is none); then, with a current work, delete,
     * cut, upgrade and degrade follow whether it may be edited.
     */
    void prepare(InteractionState &interaction, const ViewSettings &settings);
    //! The availability rules alone.
    void UpdateTaskMenuState(InteractionState &interaction, const ViewSettings &settings);
    //! While editing is not allowed: every entry that would change the plan or its notes is unavailable.
    void lockEdits();

    //! Shows the first \a n host entries (0 hides entry 0 alone), creating those missing.
    void SetExtMnu(int16_t n);
    const std::vector<HostItem> &hostItems() const { return m_hostItems; }
    //! The caption of host entry \a index ("" when there is none).
    QString MenuText(int16_t index) const;
    //! Sets it; an entry not created yet is left alone.
    void setMenuText(int16_t index, const QString &text);

private:
    std::array<bool, EntryCount> m_enabled;
    std::vector<HostItem> m_hostItems;
};

//! Whether the works of the selection may all go one level down (none at level 6 or a flow work).
VARO_CHART_EXPORT bool CanDegradeSelection(const class CTasks &list);

} // namespace varo
