#pragma once

#include "varo_chart_export.h"

#include <QDialog>
#include <QFont>
#include <QString>
#include <cstdint>
#include <optional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace varo {

class FontChooser;

/*!
 * The note text dialog ("输入标注文字"): the user types a note's text and
 * chooses its font. The opener may preset the text box, its font and
 * colour and the two (never shown) flag boxes, runs exec() and reads the
 * public fields: after OK they hold what the dialog shows, after Cancel
 * they keep what the opener put there.
 */
class VARO_CHART_EXPORT frmInputText : public QDialog
{
    Q_OBJECT

public:
    //! \a fontDialog serves the change-font button; it must outlive the dialog.
    explicit frmInputText(FontChooser &fontDialog, QWidget *parent = nullptr);
    void accept() override;
    void reject() override;
    //! Shows the text in \a colour (0x00BBGGRR), the note's, which OK gives back in TemColor.
    void setTextColor(int32_t colour);

    bool qOK = false;
    //! The font of the text box at OK; none until the first OK.
    std::optional<QFont> TemFont;
    QString TemStr;
    //! The note's colour at OK: the one the opener set (the dialog offers no other), else black.
    int32_t TemColor = 0;
    bool bShowBorder = false;
    bool bShowDragPoint = false;

    //! The note text; the opener presets text and font here, the colour with setTextColor().
    QPlainTextEdit *Text1;
    //! Frame and leader flags, passed through from opener to opener.
    QCheckBox *ctrShowBorder;
    QCheckBox *ctrShowDragPoint;

private:
    void changeFont();

    FontChooser &m_fontDialog;
    int32_t m_textColor = 0;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
};

} // namespace varo
