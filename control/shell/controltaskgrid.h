#pragma once

#include "planops/taskgrid.h"

namespace varo {

class UserControl1;

/*!
 * The control's task grid as the outline routines and the cell editor see
 * it: the grid widget's cells, with rows inserted and removed by moving the
 * texts below them, and a row filled from a work as the control's refill
 * fills it.
 */
class ControlTaskGrid : public TaskGrid
{
public:
    explicit ControlTaskGrid(UserControl1 &control) : m_control(control) {}

    int32_t TopRow() const override;
    void setTopRow(int32_t row) override;
    int32_t Rows() const override;
    QString TextMatrix(int32_t row, int32_t column) const override;
    void setTextMatrix(int32_t row, int32_t column, const QString &text) override;
    void AddItem(const QString &text, int32_t index) override;
    void RemoveItem(int32_t index) override;
    void FillTaskGridRow(const CTaskPtr &work, int16_t flag, int32_t row) override;

private:
    //! Copies the texts of rows [\a from, \a to) by \a by rows (up for a negative step).
    void shiftRows(int32_t from, int32_t to, int32_t by);

    UserControl1 &m_control;
};

} // namespace varo
