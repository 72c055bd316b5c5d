/*
 * Drives the console's log-on by simulated keys and clicks. The answers are queued on the
 * ModalAnswerer first, then the action is triggered, and the queued callback fills in the dialog
 * and presses OK. The outcome is read from the console's mode.
 */
#include "tests/support/consoledriver.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "client/consoleview.h"
#include "client/logondialog.h"
#include "tests/support/modalanswerer.h"

namespace testsupport {

namespace {

template <typename Widget> Widget *child(QWidget &parent, const char *name)
{
    // Found by object name and type together; a miss ends the whole test process, so callers use
    // the result unchecked.
    auto *widget = parent.findChild<Widget *>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("the log-on dialog has no %s", name);
    return widget;
}

void typeInto(QLineEdit *field, const QString &text)
{
    // Deleting by its own key press empties the field even when the text is empty and no key
    // follows.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

} // namespace

ConsoleView *findConsole()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *console = qobject_cast<ConsoleView *>(widget); console && console->isVisible())
            return console;
    return nullptr;
}

void answerLogOnDialog(ModalAnswerer &answerer, const LogOnEntry &entry,
                       std::function<void(LogonDialog &)> beforeOk)
{
    // The entry is captured by copy because the answer runs after this function has returned.
    answerer.answer([entry, beforeOk = std::move(beforeOk)](QWidget *modal) {
        auto *dialog = qobject_cast<LogonDialog *>(modal);
        if (dialog == nullptr)
            qFatal("expected the log-on dialog, got %s", modal->metaObject()->className());
        auto *options = child<QCheckBox>(*dialog, "options");
        // Clicked only when unchecked, since a click would toggle it off again. The point lies
        // near the left edge, because a check box ignores clicks beyond its indicator and label.
        if (!options->isChecked())
            QTest::mouseClick(options, Qt::LeftButton, {}, QPoint(2, options->height() / 2));
        typeInto(child<QLineEdit>(*dialog, "userName"), entry.userName);
        typeInto(child<QLineEdit>(*dialog, "userPassword"), entry.password);
        typeInto(child<QLineEdit>(*dialog, "serverName"), entry.serverName);
        auto *port = child<QSpinBox>(*dialog, "serverPort");
        // Selected so that the typed digits replace the old port instead of joining it.
        port->selectAll();
        QTest::keyClicks(port, QString::number(entry.serverPort));
        if (beforeOk)
            beforeOk(*dialog);
        QTest::mouseClick(child<QPushButton>(*dialog, "ok"), Qt::LeftButton);
    });
}

bool logOnThroughTheDialog(ConsoleView &console, ModalAnswerer &answerer, const LogOnEntry &entry,
                           std::function<void(LogonDialog &)> beforeOk)
{
    answerLogOnDialog(answerer, entry, std::move(beforeOk));
    // Queued second, so the dialog takes the first answer and a message box the next.
    answerer.answerMessageBox(QMessageBox::Ok);
    console.logOnAction()->trigger();
    // A log-on that succeeded showed no box: the answer queued for one is not needed.
    answerer.dropPending();
    return console.getMode() == console.loggedOnMode();
}

} // namespace testsupport
