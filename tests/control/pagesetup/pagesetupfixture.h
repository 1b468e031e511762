/*
 * Builds the common ground for tests of the page setup dialog: a page model with consistent
 * numbers, fake printers, and scripted answers in place of message boxes and choosers. A test
 * adjusts these members first and then calls open(), which builds the dialog on them. What one
 * dialog writes on OK stays in the model for the next one opened.
 */
#pragma once

#include "fakeprinters.h"
#include "printsetmembers.h"
#include "qstringprinter.h"
#include "scriptedchoosers.h"
#include "scriptedprompt.h"

#include "device/printset.h"
#include "document/viewsettings.h"
#include "model/ccalendar.h"
#include "model/cproject.h"
#include "pagesetup/bordermodel.h"
#include "pagesetup/frmpagesetup.h"
#include "ui/currentprinter.h"

#include <gtest/gtest.h>
#include <memory>

namespace varo {

// Sizes are upright, in twips at about 567 to the centimetre: 11907 / 567 = 21 cm.
inline const PrinterInfo::PaperEntry A4{u"A4"_qs, 9, {11907, 16839}};
inline const PrinterInfo::PaperEntry A3{u"A3"_qs, 8, {16839, 23814}};
inline const PrinterInfo::PaperEntry Letter{u"Letter"_qs, 1, {12240, 15840}};
inline const PrinterInfo::PaperEntry UserSize{u"自定义"_qs, PrinterInfo::USER, {}};
//! A paper Windows has no number for.
inline const PrinterInfo::PaperEntry A1{u"A1"_qs, 1004, {33680, 47679}};

/*!
 * A bar-chart page model on A4 landscape with 0.5 cm unprintable edges,
 * two printers ("Office" the default, "Plotter" without A4), the process's
 * printer on the Office's A4, and a dialog made on demand.
 */
class PageSetupFixture : public ::testing::Test
{
protected:
    PageSetupFixture()
    {
        print.mHDT = std::make_shared<CHDT>();
        print.mDWLT = std::make_shared<CDWLT>();
        print.mSWLT = std::make_shared<CSWLT>();
        print.mZYT = std::make_shared<CZYT>();
        print.Flag = 横道图;
        print.Device = 窗体;
        print.PaperSize = 9;
        print.setOrientation(2);
        print.PrintMarginX = print.PrintMarginY = 0.5f;
        // Printable area, not paper size: 29.7 - 2 * 0.5 = 28.7 cm across and 21 - 2 * 0.5 = 20 cm
        // down.
        print.pWcm = 28.7f;
        print.pHcm = 20;
        print.bUPcm = print.bDOWNcm = print.bLcm = print.bRcm = 1;
        print.bTitleCm = 1.5f;
        print.LinkWidthCM = 0.5f;
        print.ShowNumX = 2;
        print.ShowNumY = 1;
        print.setDrawPFDSX(1.234f);
        print.mHDT->setPFDSX(1.7f);
        print.PreviewPFDSX = 0.8f;
        // This setting belongs to the process and outlives a test, so it is set anew for every
        // fixture.
        SetCurrentPrinter({u"Office"_qs, 9, 1, A4.twips});
        SetBorderModel(false);
    }

    // A second call destroys the previous dialog, so references to its tabs must be fetched again.
    Frm页面设置 &open()
    {
        dialog = std::make_unique<Frm页面设置>(PageSetupSources{print, settings, project, calendar, colours, fonts});
        return *dialog;
    }

    PrintSet print;
    ViewSettings settings;
    CProject project;
    CCalendar calendar;
    FakePrinters printers{{{u"Office"_qs, {Letter, A4, A3, UserSize}}, {u"Plotter"_qs, {A1, A3}}}};
    ScriptedPrompt prompt;
    ScriptedColorChooser colours;
    ScriptedFontChooser fonts;
    // Declared last so that it is destroyed before the members it was built on.
    std::unique_ptr<Frm页面设置> dialog;
};

} // namespace varo
