#pragma once

#include <QDialog>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The base of the find and replace dialogs: the search text, the direction, case and whole-word
// options, the Find, Find All and Close buttons, and the search over one pane's document.
//
// Find goes from where the last match (or, at first, the pane's cursor) was, in the chosen
// direction, and selects the match in the pane; without a match nothing happens and nothing
// wraps around. Find All marks every match from the start in light grey and leaves the cursor on
// the last one. While the text is empty every action does nothing; Find and the direction
// buttons are disabled then. When the dialog goes, the marks go and the pane's cursor is put back
// as it was when the dialog was made, unless the pane let go of the dialog first: a pane that is
// being destroyed (its window closed under the dialog) is written to no more.
class SearchDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchDialog)

public:
    SearchDialog(QTextEdit *textEdit, QWidget *parent);
    ~SearchDialog() override;

    // The flags of the current options.
    QTextDocument::FindFlags getFindFlags() const;

    // Forgets the pane: the dialog touches it no more, not even as it goes. A pane calls it on
    // its open dialogs as it is destroyed.
    void releasePane();

public slots:
    virtual void textChanged(const QString &text);
    virtual void find();
    virtual void findAll();

protected:
    // Connects the widgets to the slots.
    virtual void initializeWindow();
    // Lays the widgets out; each dialog has its own layout.
    virtual void initializeLayout() = 0;

    // The find flags without the backward one: Find All and Replace All always go forward.
    QTextDocument::FindFlags getForwardFindFlags() const;
    // The search's frame and option boxes, shared by the layouts.
    QLayout *optionsLayout();

    QLabel *m_findWhatLabel;
    QPointer<QTextEdit> m_textEdit;
    QTextCursor m_originalCursor;
    QTextCursor m_searchCursor;
    QLineEdit *m_findTextLineEdit;
    QRadioButton *m_searchForwardRadioButton;
    QRadioButton *m_searchBackwardRadioButton;
    QRadioButton *m_caseSensitiveRadioButton;
    QRadioButton *m_caseInsensitiveRadioButton;
    QCheckBox *m_matchWholeWordsCheckBox;
    QPushButton *m_findPushButton;
    QPushButton *m_findAllPushButton;
    QPushButton *m_closePushButton;
};
