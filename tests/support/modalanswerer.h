#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;

namespace testsupport {

// What a message box showed when it was answered.
struct SeenMessageBox
{
    QString title;
    QString text;
    // The informative text as set, and as its label shows it (markup rendered, as plain text).
    QString informativeText;
    QString informativeShown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the modal dialogs and message boxes that the code under test opens with exec(), so a
// test can drive a modal road without a person. A timer looks at QApplication::activeModalWidget
// every few milliseconds (it runs inside the nested loop of exec()) and hands each new modal
// widget to the next queued answer, in order:
//
//     testsupport::ModalAnswerer answerer;
//     answerer.answerMessageBox(QMessageBox::Yes);           // the confirmation
//     answerer.answer([](QWidget *dialog) { ...; static_cast<QDialog *>(dialog)->accept(); });
//     console->logOff();
//     EXPECT_EQ(answerer.messageBoxes().at(0).text, "...");
//
// A modal widget for which no answer is queued is recorded as unexpected and rejected (a message
// box by its escape button), so that a test fails instead of hanging.
class ModalAnswerer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalAnswerer)

public:
    using Answer = std::function<void(QWidget *modal)>;

    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    // Queues an answer for the next modal widget; it must close the widget.
    void answer(Answer answer);
    // Queues a press of this button of the next modal widget, which must be a message box; what
    // the box showed is recorded.
    void answerMessageBox(QMessageBox::StandardButton button = QMessageBox::Ok);

    // The message boxes answered so far (including unexpected ones), in order.
    const std::vector<SeenMessageBox> &messageBoxes() const { return m_messageBoxes; }
    // The class names of the modal widgets that came with no answer queued.
    const std::vector<QString> &unexpected() const { return m_unexpected; }
    // Answers still queued.
    std::size_t pending() const { return m_answers.size(); }
    // Drops the answers still queued (for a box that did not come).
    void dropPending() { m_answers.clear(); }

    // What a message box shows.
    static SeenMessageBox describe(const QMessageBox &box);

private:
    void look();

    QTimer *m_timer;
    std::deque<Answer> m_answers;
    QPointer<QWidget> m_lastAnswered;
    std::vector<SeenMessageBox> m_messageBoxes;
    std::vector<QString> m_unexpected;
};

} // namespace testsupport
