#pragma once

#include <QDialog>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "library/gui/textpanes/textmarks.h"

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
//
// Find All takes time linear in the text however long its paragraphs (TextScan): the matches are
// found in one pass and the cursor is put on the last one once. The marks are positions, not
// cursors, so that an edit (each replacement of Replace All) does not walk them: an edit drops the
// marks it touched and moves those after it. One of the program's panes paints them itself, on
// the lines in view alone (AbstractTextReader::setMarks); another pane is given those of the part
// of the text it shows (and as much again around it) as its extra selections, anew as it scrolls,
// resizes or changes.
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
    // Gives the pane the marks of Find All (those it shows now, when it paints none itself).
    void showMarks();
    // Removes the marks from the pane.
    void clearMarks();
    // The search's frame and option boxes, shared by the layouts.
    QLayout *optionsLayout();
    // Whether the pane's body is still laid out, which the pane then says: nothing is found in a
    // text it does not hold whole yet.
    bool stillLayingOut();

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
    // Every match Find All marked, in order, in the document it found them in, and the timer
    // that gives a pane that does not paint them those it shows.
    textmarks::Ranges m_marks;
    QPointer<QTextDocument> m_marked;
    QTimer m_marksShown;

private:
    // Drops the marks an edit of the document touched and moves those after it.
    void followEdit(int position, int removed, int added);
};
