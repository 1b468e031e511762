#pragma once

#include "netedit/dlgadd.h"
#include "varo_chart_export.h"

class QWidget;

namespace varo {

/*!
 * The new-work prompt as the network window shows it: a small modal
 * dialog with the name (Text1, all selected) and the duration (Text2, with
 * its spinner) that the caller proposed. OK goes through the prompt's own
 * check and keeps the dialog open when it refuses the duration.
 */
class VARO_CHART_EXPORT DlgAddWindow : public DlgAdd
{
public:
    explicit DlgAddWindow(QWidget *owner) : m_owner(owner) {}

protected:
    void showModal() override;

private:
    QWidget *m_owner;
};

} // namespace varo
