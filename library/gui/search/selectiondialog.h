#pragma once

#include <QDialog>

class QDialogButtonBox;
class SelectionWidget;

// What the document and user selection dialogs share: a modal dialog that shows a selection
// widget's lists over a rule and the buttons Ok, Cancel and Reset; Ok accepts, Cancel rejects and
// Reset starts the widget again (init).
class SelectionDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectionDialog)

public:
    ~SelectionDialog() override;

    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

protected:
    explicit SelectionDialog(QWidget *parent);

    // Titles the dialog, gives it the icon (a name under ":icons/32x32/") and its least size,
    // and lays out the widget's lists over the rule and the buttons.
    void frame(SelectionWidget *widget, const QString &title, const char *iconName);

private:
    QDialogButtonBox *m_buttonBox;
};
