#pragma once

#include "varo_chart_export.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace varo {

class CProject;
class PrintSet;

/*!
 * The other-settings dialog ("其它设置") of the print preview: the printed
 * date window, the chart's note and the remark block's texts, placement and
 * size. Everything stays in the dialog until OK, which refuses an end
 * before the start and then writes the page model and \a remarkTexts (the
 * control's remark texts, grown to their 23 entries); Cancel and the close
 * box change nothing. The opener reads qOK.
 */
class VARO_CHART_EXPORT frmOtherSet : public QDialog
{
    Q_OBJECT

public:
    frmOtherSet(PrintSet &printSet, const CProject &project, QStringList &remarkTexts, QWidget *parent = nullptr);

    void accept() override;
    void reject() override;

    //! The text of remark cell \a index (0 to 20 as the dialog numbers them).
    QString cellText(int index) const;
    void setCellText(int index, const QString &text);
    //! The placement combo's choice: shows the sizes it would print with.
    void ReMarkComboClick();
    void Check1Click();

    bool qOK = false;

    QTabWidget *SSTab1;
    QCheckBox *Check1;
    std::array<QDateEdit *, 2> DTPicker1;
    QPlainTextEdit *Text1;
    QComboBox *ReMarkCombo;
    std::array<QPushButton *, 2> Command1;

private:
    static constexpr int CellCount = 21;
    static constexpr int HeightCell = 17;
    static constexpr int WidthCell = 18;

    void buildWindowTab();
    void buildNoteTab();
    void buildRemarkTab();
    void load();
    void showSizes();
    //! The remark entry a cell edits: cells 19 and 20 are the entries 21 and 22.
    static int remarkIndex(int cell);
    void writeTexts();
    void writeRemarkBlock();

    PrintSet &m_printSet;
    const CProject &m_project;
    QStringList &m_remarkTexts;
    std::array<QWidget *, CellCount> m_cells {};
    QString m_shownHeight;
    QString m_shownWidth;
};

//! Opens the other-settings dialog over \a owner; true when it was confirmed.
VARO_CHART_EXPORT bool ShowOtherSet(PrintSet &printSet, const CProject &project, QStringList &remarkTexts,
                                    QWidget *owner);

} // namespace varo
