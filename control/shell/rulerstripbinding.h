#pragma once

#include "varo_chart_export.h"

#include "hdtedit/rulerstripcontroller.h"

#include <QObject>

class QMenu;
class QMouseEvent;

namespace varo {

class EditDialogs;
class UserControl1;

/*!
 * Wires the control's time-ruler strip to its controller: the strip's
 * mouse steps run inside the control's event guard, and a right press
 * opens the ruler menu (popRuler) once the press has ended. Owned by the
 * control.
 */
class VARO_CHART_EXPORT RulerStripBinding : public QObject
{
public:
    RulerStripBinding(UserControl1 &control, EditDialogs &dialogs);
    ~RulerStripBinding() override;

    RulerStripController &controller() { return m_controller; }
    QMenu &menu() const { return *m_menu; }

private:
    void press(QMouseEvent *event);
    //! The bar chart's page set-up ("图形参数"), then the grid takes the focus.
    void chartOptions();
    void editCalendar();

    UserControl1 &m_control;
    EditDialogs &m_dialogs;
    RulerStripController m_controller;
    QMenu *m_menu;
};

} // namespace varo
