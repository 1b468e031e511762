#pragma once

#include "varo_chart_export.h"

#include "document/interactionstate.h"
#include "document/plandocument.h"
#include "document/viewsettings.h"
#include "state/controlservices.h"

namespace varo {

/*!
 * The control's state apart from its widgets: the plan it holds (the
 * document), how it shows it (the view settings) and what the user is doing
 * with it (the interaction state), with the services it was given. Each
 * control has its own, so two controls never share a working database.
 */
class VARO_CHART_EXPORT ControlState : public PlanDocument, public ViewSettings, public InteractionState
{
public:
    explicit ControlState(ControlServices services = {});
    ~ControlState() override;

    //! The services as they stand; a holder of the reference reaches whichever chooser is set when it asks.
    const ControlServices &services() const { return m_services; }
    //! The dialogs the control asks for files, fonts and colours with.
    FileChooser &fileChooser() const { return *m_services.fileChooser; }
    FontChooser &fontChooser() const { return *m_services.fontChooser; }
    ColorChooser &colorChooser() const { return *m_services.colorChooser; }
    //! Replaces a service; null puts back the base one, which cancels every dialog.
    void setFileChooser(std::shared_ptr<FileChooser> chooser);
    void setFontChooser(std::shared_ptr<FontChooser> chooser);
    void setColorChooser(std::shared_ptr<ColorChooser> chooser);

private:
    ControlServices m_services;
};

} // namespace varo
