#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTextCursor>

class Hunspell;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;

// Walks the document of an editing pane word by word from its start and stops at each word the
// spelling service does not know, showing Hunspell's suggestions. The user ignores the word once
// or for the rest of the session, changes it once or everywhere, or adds it to his dictionary.
//
// Words of one character as the reader sees it (a letter with its accents, a letter outside the
// BMP) are never stopped at, words changed everywhere are changed without asking,
// and known words are passed over in one loop, however many. The edits of one button (its
// replacement and the words its walk changes everywhere) are one undo step. Without a dictionary the walk
// completes at once. Words ignored everywhere (and so those added to the dictionary) are given
// to the session's Hunspell when the dialog goes, so later checks accept them too.
class SpellCheckerDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpellCheckerDialog)

public:
    SpellCheckerDialog(QTextEdit *textEdit, QWidget *parent);
    ~SpellCheckerDialog() override;

    // The walk: from the walking cursor to the next unknown word, or to the completion message.
    void checkSpelling();

public slots:
    void ignore();
    void ignoreAll();
    // Change and Change All take the highlighted suggestion, and are enabled only while one is.
    void change();
    void changeAll();
    void addToDictionary();

private:
    // Replaces the word under the walking cursor (when a replacement is given), moves on to the
    // next word (when told to) and walks to the next unknown word, or to the completion message:
    // all the edits of one button are one undo step.
    void walkOn(bool moveFirst, const std::optional<QString> &replacement);
    // Walks from the walking cursor to the next unknown word that is not changed everywhere;
    // true when one is selected by the walking cursor, false at the document's end. The words
    // changed everywhere on the way are given as they are selected, with what they change to.
    bool walkToUnknownWord(Hunspell *hunspell,
                           std::vector<std::pair<QTextCursor, QString>> &changes);
    // Moves the walking cursor to the start of the next word; it always moves on.
    void moveToNextWord();
    void setWordButtonsEnabled(bool ignoreEnabled, bool changeEnabled);
    // The highlighted suggestion, or null: never one the keyboard left current without selecting.
    const QListWidgetItem *chosenSuggestion() const;

    QPointer<QTextEdit> m_textEdit;
    QTextCursor m_cursor;
    QSet<QString> m_ignoreAll;
    QMap<QString, QString> m_changeAll;
    QListWidget *m_suggestions;
    QLabel *m_wordLabel;
    QPushButton *m_ignoreButton;
    QPushButton *m_ignoreAllButton;
    QPushButton *m_changeButton;
    QPushButton *m_changeAllButton;
    QPushButton *m_addToDictionaryButton;
    QPushButton *m_closeButton;
};
