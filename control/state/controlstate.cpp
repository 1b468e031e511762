#include "state/controlstate.h"

#include "store/workstablesink.h"

namespace varo {

ControlState::ControlState(ControlServices services)
{
    setFileChooser(std::move(services.fileChooser));
    setFontChooser(std::move(services.fontChooser));
    setColorChooser(std::move(services.colorChooser));
    // The calculation saves the works it changed into the live works table.
    setRecordSink(std::make_shared<WorksTableSink>(*this));
    // The network view draws the nodes and dummy works the store loads.
    printSet->mDWLT->dNodes = dNodes;
    printSet->mDWLT->dFws = dFws;
}

ControlState::~ControlState() = default;

void ControlState::setFileChooser(std::shared_ptr<FileChooser> chooser)
{
    m_services.fileChooser = chooser ? std::move(chooser) : std::make_shared<FileChooser>();
}

void ControlState::setFontChooser(std::shared_ptr<FontChooser> chooser)
{
    m_services.fontChooser = chooser ? std::move(chooser) : std::make_shared<FontChooser>();
}

void ControlState::setColorChooser(std::shared_ptr<ColorChooser> chooser)
{
    m_services.colorChooser = chooser ? std::move(chooser) : std::make_shared<ColorChooser>();
}

} // namespace varo
