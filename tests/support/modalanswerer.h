#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <gtest/gtest.h>

class QAction;
class QLabel;
class QTimer;
class QWidget;

namespace testsupport {

// What a label shows: its text, or the text of the markup it renders, a line break as "\n".
QString shownText(const QLabel *label);
// What a menu shows of an action's text: "&&" as "&", a single "&" (a shortcut mark) not at all.
QString shownText(const QAction *action);

// What a message box showed when it was answered.
struct SeenMessageBox
{
    QString title;
    QString text;
    // The informative text as set.
    QString informativeText;
    // The text and the informative text as their labels show them (markup rendered, as plain
    // text, a line break as "\n").
    QString textShown;
    QString informativeShown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The window the box was shown over (its parent's top-level window); null when it had no
    // parent, or when that window went since.
    QPointer<QWidget> window;
};

// The message boxes an answerer has seen, in order, read as a vector of them is read. A box read
// beyond the last one (none came, or fewer than the test expects) is a test failure that names the
// index asked for and how many came, and reads as an empty box: a test whose box never came fails
// and goes on, and never takes the test binary down.
class SeenMessageBoxes final
{
public:
    using const_iterator = std::vector<SeenMessageBox>::const_iterator;

    explicit SeenMessageBoxes(const std::vector<SeenMessageBox> &boxes) : m_boxes(boxes) {}

    std::size_t size() const { return m_boxes.size(); }
    bool empty() const { return m_boxes.empty(); }
    const_iterator begin() const { return m_boxes.begin(); }
    const_iterator end() const { return m_boxes.end(); }
    const SeenMessageBox &operator[](std::size_t index) const;
    const SeenMessageBox &at(std::size_t index) const { return (*this)[index]; }
    const SeenMessageBox &front() const { return (*this)[0]; }
    // The last box; a failure when none came.
    const SeenMessageBox &back() const;
    // The boxes as the answerer keeps them, for a copy or a range.
    operator const std::vector<SeenMessageBox> &() const { return m_boxes; }

private:
    const std::vector<SeenMessageBox> &m_boxes;
};

// Answers the modal dialogs and message boxes that the code under test opens with exec(), so a
// test can drive a modal road without a person. A timer looks at QApplication::activeModalWidget
// every few milliseconds (it runs inside the nested loop of exec()) and hands each new modal
// widget to the next queued answer, in order:
//
//     testsupport::ModalAnswerer answerer;
//     answerer.answerMessageBox(QMessageBox::Yes);           // the confirmation
//     answerer.answer([](QWidget *dialog) { ...; static_cast<QDialog *>(dialog)->accept(); },
//                     "the log-on dialog");
//     console->logOff();
//     EXPECT_EQ(answerer.messageBoxes().at(0).text, "...");
//
// A broken road fails fast instead of hanging:
// - a modal widget for which no answer is queued is recorded as unexpected and rejected (a
//   message box by its escape button);
// - a modal widget that its answer left open is, after a few seconds, a test failure naming it
//   and the answer, and is rejected;
// - answers still queued when the answerer goes (the modal widgets they were meant for never
//   came) are a test failure naming them; a test that queues an answer for a widget that may
//   not come drops it with dropPending().
class ModalAnswerer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalAnswerer)

public:
    using Answer = std::function<void(QWidget *modal)>;

    // How long an answered modal widget may stay open.
    static constexpr int leftOpenMs = 3000;

    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    // Queues an answer for the next modal widget; it must close the widget. What it is meant for
    // names it in a failure.
    void answer(Answer answer, const QString &meantFor = QString());
    // Queues a press of this button of the next modal widget, which must be a message box; what
    // the box showed is recorded.
    void answerMessageBox(QMessageBox::StandardButton button = QMessageBox::Ok);
    // The same, looking first at what the program shows behind the box (while it is open).
    void answerMessageBox(QMessageBox::StandardButton button, std::function<void()> whileShown);
    // Queues an answer that deletes a window, as a clock tick can close it from inside any of its
    // dialogs: the window's dialogs are its children and go with it.
    void answerByDeleting(const QPointer<QWidget> &window);
    // Queues an answer that closes a window, as a log-off or the end of the session closes it from
    // inside any of its dialogs: the window rejects the dialog, and is deleted once every loop
    // over it has returned.
    void answerByClosing(const QPointer<QWidget> &window);

    // The message boxes answered so far (including unexpected ones), in order.
    SeenMessageBoxes messageBoxes() const { return SeenMessageBoxes(m_messageBoxes); }
    // The class names of the modal widgets that came with no answer queued.
    const std::vector<QString> &unexpected() const { return m_unexpected; }
    // Answers still queued.
    std::size_t pending() const { return m_answers.size(); }
    // Drops the answers still queued (for a box that did not come).
    void dropPending() { m_answers.clear(); }

    // Runs a road that shows a message box, answering it with the button; what the box showed:
    // its title, text and informative text as shown, a line each, or "no box" when none came.
    QString boxShownBy(const std::function<void()> &road, QMessageBox::StandardButton button);
    // Whether the message boxes answered from the one at first on said the text once, as the
    // last of them.
    ::testing::AssertionResult saidOnceLast(std::size_t first, const QString &text) const;

    // What a message box shows.
    static SeenMessageBox describe(const QMessageBox &box);

private:
    struct Queued
    {
        Answer answer;
        QString meantFor;
    };

    void look();
    static QString name(const QWidget &modal);
    static void close(QWidget &modal);

    QTimer *m_timer;
    std::deque<Queued> m_answers;
    QPointer<QWidget> m_lastAnswered;
    QString m_lastMeantFor;
    QElapsedTimer m_answeredFor;
    std::vector<SeenMessageBox> m_messageBoxes;
    std::vector<QString> m_unexpected;
};

} // namespace testsupport
