#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QTextEdit;

// A modal read-only text box with a label above it and one OK button (the About box). The text
// is shown as plain text, never as HTML; the label is rich text when it looks like HTML. OK
// accepts; Escape and the close button reject.
class TextDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextDialog)

public:
    TextDialog(QWidget *parent, const QString &title, const QString &label, const QString &text);
    ~TextDialog() override;

    QLabel *label() const;
    QTextEdit *textEdit() const;
    QDialogButtonBox *buttonBox() const;

private:
    QLabel *m_label;
    QTextEdit *m_textEdit;
    QDialogButtonBox *m_buttonBox;
};
