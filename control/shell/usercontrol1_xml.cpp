// The control's members that write the plan as an XML plan document and replace the plan from one.
#include "shell/usercontrol1.h"

#include "chartparts/timeruler.h"
#include "hdtdraw/hdtoptions.h"
#include "interchange/xmlfieldvalue.h"
#include "interchange/xmlimport.h"
#include "interchange/xmlplandocument.h"
#include "interchange/xmlplanreplacement.h"
#include "state/controlstate.h"
#include "store/workingdatabase.h"
#include "ui/eventguard.h"
#include "xml/xmldocument.h"
#include "xml/xmlelementstream.h"

#include "base/prompt.h"
#include "base/vberror.h"

namespace varo {

namespace {

//! The resource XML document, one for the process's controls.
std::shared_ptr<XmlDocument> &resourceDocument()
{
    // Null until loadWorkResXMLFile, loadWorkResXML or setWorkResInfoXML first stores a document,
    // so code that takes this reference must test it before use.
    static std::shared_ptr<XmlDocument> document;
    return document;
}

} // namespace

// Gathers the plan, the two charts, the five display options and the plan id for both XML writers
// below. The values are matched by position, so their order must follow XmlPlanContent.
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
    // The varo:: prefix is needed: inside the class the bare name finds this member and hides the
    // free function.
    return member([this, &strXmlFile] { return varo::SaveWorkInfoToXml(xmlContent(), strXmlFile); }, QString());
}

void UserControl1::WriteTaskXML(const CTaskPtr &mTask, XmlDocument &xmldoc, XmlNode &rootnode)
{
    member([&] {
        // Tested before the dereference below, and inside the member() call, so a null work takes
        // the same path as an error raised by the writer.
        if (!mTask)
            throw VbError(VbError::ObjectNotSet);
        varo::WriteTaskXML(xmlContent(), *mTask, xmldoc, rootnode);
    });
}

bool UserControl1::ShowWorkInfoFromXml(const QString &XmlString, const QString &, const QString &strDateCheck)
{
    if (XmlString.isEmpty())
        return false;
    return member(
        [&] {
            XmlElementStream in(XmlString);
            return replaceFromXml(in, strDateCheck, QString());
        },
        false);
}

bool UserControl1::ShowWorkInfoFromXmlFile(const QString &xmlFileName, const QString &, const QString &dateCheck)
{
    if (xmlFileName.isEmpty())
        return false;
    return member([&] { return replaceFromXml(*XmlElementStream::ofFile(xmlFileName), dateCheck, xmlFileName); },
                     false);
}

// Shared end of the two ShowWorkInfo members. The date is checked first, then the plan replaced,
// then the display options, plan id and check date applied, and only after that are the views and
// listeners told. A false return from here means none of the later steps ran.
bool UserControl1::replaceFromXml(XmlElementStream &in, const QString &dateCheck, const QString &source)
{
    // An empty text counts as day 0 and goes on; any other text must parse as a date. It is
    // settled before the plan is touched, so a bad date costs the user nothing.
    const std::optional<double> checkDay = dateCheck.isEmpty() ? std::optional<double>(0) : XmlFieldValue::date(dateCheck);
    if (!checkDay) {
        Prompt::current().message(QStringLiteral("前锋线日期“%1”无效，没有读入。").arg(dateCheck), Prompt::Critical);
        return false;
    }
    XmlPlanRead read;
    try {
        read = ReplacePlanFromXml(*m_state, *m_state, in, m_showXH);
    } catch (const VbError &error) {
        // For a file a.xml the message starts with "a.xml：" and a line break, then the reason; a
        // plan given as text has no name line. A text from FullTemporaryFolder takes the place of
        // the error's own description.
        const QString named = source.isEmpty() ? QString() : source + QStringLiteral("：\n");
        const QString full = FullTemporaryFolder(*m_state, error);
        Prompt::current().message(named + (full.isEmpty() ? error.description() : full + u'，')
                                      + QStringLiteral("没有读入。"),
                                  Prompt::Critical);
        return false;
    }
    HdtDisplayOptions &options = *m_options;
    // An option the document did not give keeps the control's present value; the same holds for
    // the two after it and for the plan id. TxtStyle and RulerStyle are set without such a test.
    if (read.HdtOptions)
        options.setHdtOptions(*read.HdtOptions);
    if (read.HdtStyle)
        options.setHdtStyle(*read.HdtStyle);
    if (read.BarStyle)
        options.setBarStyle(*read.BarStyle);
    options.setTxtStyle(read.TxtStyle);
    options.setRulerStyle(read.RulerStyle);
    if (read.planGID)
        m_planGID = *read.planGID;
    setDateCheck(*checkDay);
    AdjustRulerInterval(*m_state->printSet->mHDT);
    planReplaced();
    // Emitted last of the changes, so a handler finds the new plan, options and check date already
    // in place.
    RunOutsideGuards([this] { Q_EMIT PlanImported(); });
    // Skipped items do not undo the import: the user is warned and the result is still true.
    if (!read.skipped.isEmpty())
        Prompt::current().message(QStringLiteral("XML 文档中以下内容无效，没有读入：\n") + read.skipped.join(u'\n'),
                                  Prompt::Warning);
    return true;
}

void UserControl1::loadWorkResXML(const QString &XmlString)
{
    if (XmlString.isEmpty())
        return;
    member([&XmlString] {
        // Parsed into a new document and swapped in afterwards, so a parse that throws leaves the
        // earlier resource document in place.
        auto document = std::make_shared<XmlDocument>();
        document->loadXML(XmlString);
        resourceDocument() = std::move(document);
    });
}

void UserControl1::loadWorkResXMLFile(const QString &xmlFileName)
{
    member([this, &xmlFileName] {
        XmlDocument file;
        file.load(xmlFileName);
        // A file without a root element becomes an empty text, on which loadWorkResXML returns at
        // once and keeps the document it had.
        loadWorkResXML(file.documentElement().isNull() ? QString() : file.xml());
    });
}

void UserControl1::setWorkResInfoXML(const QString &text)
{
    member([&text] {
        if (!resourceDocument())
            resourceDocument() = std::make_shared<XmlDocument>();
        // Parses into the existing object instead of swapping in a new one, so whoever shares that
        // document sees the new content. An empty text is passed on too, unlike in loadWorkResXML.
        resourceDocument()->loadXML(text);
    });
}

bool UserControl1::ImportXML(const QString &XmlString)
{
    return member([&] { return varo::ImportXML(*m_state, *m_state, XmlString, m_planGID); }, false);
}

bool UserControl1::ImportXMLFile(const QString &xmlFileName)
{
    if (xmlFileName.isEmpty())
        return false;
    // The file name goes along as the last argument, which the import from text above does not
    // pass.
    return member(
        [&] { return varo::ImportXML(*m_state, *m_state, *XmlElementStream::ofFile(xmlFileName), m_planGID, xmlFileName); },
        false);
}

} // namespace varo
