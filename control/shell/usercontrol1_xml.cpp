// The control's members that write the plan as an XML plan document.
#include "shell/usercontrol1.h"

#include "hdtdraw/hdtoptions.h"
#include "interchange/xmlimport.h"
#include "interchange/xmlplandocument.h"
#include "state/controlstate.h"

#include "base/vberror.h"

namespace varo {

XmlPlanContent UserControl1::xmlContent() const
{
    const HdtDisplayOptions &options = *m_options;
    const PrintSet &print = *m_state->printSet;
    return {*m_state->Project,
            *m_state->Calendar,
            *m_state->Tasks,
            *print.mHDT,
            *print.mDWLT,
            {options.HdtOptions(), options.HdtStyle(), options.BarStyle(), options.TxtStyle(), options.RulerStyle()},
            m_planGID};
}

QString UserControl1::SaveWorkInfoToXml(const QString &strXmlFile)
{
    return varo::SaveWorkInfoToXml(xmlContent(), strXmlFile);
}

void UserControl1::WriteTaskXML(const CTaskPtr &mTask, XmlDocument &xmldoc, XmlNode &rootnode)
{
    if (!mTask)
        throw VbError(VbError::ObjectNotSet);
    varo::WriteTaskXML(xmlContent(), *mTask, xmldoc, rootnode);
}

bool UserControl1::ImportXML(const QString &XmlString)
{
    return varo::ImportXML(*m_state, *m_state, XmlString, m_planGID);
}

} // namespace varo
