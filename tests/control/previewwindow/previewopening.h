#pragma once

#include "device/printtypes.h"
#include "netwindow/frmdwlt.h"
#include "nodewindow/frmswlt.h"
#include "previewwindow/frmpreview.h"
#include "shell/usercontrol1.h"
#include "wbswindow/frmwbs.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace varo {

//! Opens the window of chart \a kind (double-code, single-code network or WBS tree) from \a control and runs \a act in it.
inline void inChartWindow(UserControl1 &control, DrawType kind, const std::function<void(QWidget &)> &act)
{
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget *window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr) << "no chart window shown";
        shown = true;
        act(*window);
    });
    if (kind == 双代号)
        control.ShowDWLT();
    else if (kind == 单代号)
        control.ShowSwlt();
    else
        control.ShowWBS();
    EXPECT_TRUE(shown);
}

/*!
 * Opens the preview of chart \a kind as the user does, from the bar chart
 * or from the chart's own window, runs \a act in it and closes it with
 * "退出" (and the chart's window after it).
 */
inline void inPreview(UserControl1 &control, DrawType kind, const std::function<void(FrmPreview &)> &act)
{
    bool shown = false;
    const auto inWindow = [&] {
        auto *preview = qobject_cast<FrmPreview *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr) << "no preview shown";
        shown = true;
        const auto close = qScopeGuard([preview] { QTest::mouseClick(preview->Command5(), Qt::LeftButton); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
        act(*preview);
    };
    if (kind == 横道图) {
        QTimer::singleShot(0, inWindow);
        control.DoPreview();
    } else {
        inChartWindow(control, kind, [&](QWidget &window) {
            const auto close = qScopeGuard([&window] { window.close(); });
            QTimer::singleShot(0, inWindow);
            if (auto *dwlt = qobject_cast<frmDWLT *>(&window))
                dwlt->DoPreview();
            else if (auto *swlt = qobject_cast<frmSWLT *>(&window))
                swlt->DoPreview();
            else if (auto *wbs = qobject_cast<frmWBS *>(&window))
                wbs->DoPreview();
        });
    }
    EXPECT_TRUE(shown);
}

} // namespace varo
