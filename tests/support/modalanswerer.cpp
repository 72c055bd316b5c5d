/*
 * Drives modal widgets from inside the nested event loops that show them. Each timer tick runs
 * look(), which finds the active modal widget and runs the front answer of m_answers on it, or
 * rejects the widget when the queue is empty. m_lastAnswered and m_answeredFor carry over between
 * ticks, so a widget already handled is left alone until its time is up. Message boxes are copied
 * into m_messageBoxes while still open, and the checks read those copies later. An answer has to
 * be queued before a tick first sees its widget.
 */
#include "tests/support/modalanswerer.h"

#include <cstdio>
#include <utility>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

constexpr int lookIntervalMs = 5;

// What a box read beyond the last one reads as.
const SeenMessageBox &noBox()
{
    static const SeenMessageBox none;
    return none;
}

} // namespace

QString shownText(const QLabel *label)
{
    if (label == nullptr)
        return QString();
    // AutoText leaves the choice to the content, so the text is tested for markup first. Plain
    // text is returned untouched, since parsing it as HTML would collapse its line breaks.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return label->text();
    QTextDocument shown;
    shown.setHtml(label->text());
    return shown.toPlainText();
}

QString shownText(const QAction *action)
{
    if (action == nullptr)
        return QString();
    const QString text = action->text();
    QString shown;
    // Reads "Save && &Quit" as "Save & Quit": the first "&" of the pair steps the index on and
    // copies the second, while the single one is skipped and "Q" follows on the next turn. A "&"
    // at the very end is dropped, the bounds test keeping text[index + 1] in range.
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] != QLatin1Char('&'))
            shown += text[index];
        else if (index + 1 < text.size() && text[index + 1] == QLatin1Char('&'))
            shown += text[++index];
    }
    return shown;
}

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(lookIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ModalAnswerer::look);
    m_timer->start();
}

ModalAnswerer::~ModalAnswerer()
{
    if (m_answers.empty())
        return;
    QStringList meantFor;
    for (const Queued &queued : m_answers)
        meantFor << (queued.meantFor.isEmpty() ? QStringLiteral("an unnamed modal widget")
                                               : queued.meantFor);
    ADD_FAILURE() << m_answers.size() << " answer(s) queued for modal widgets that never came: "
                  << meantFor.join(QStringLiteral("; ")).toStdString();
}

void ModalAnswerer::answer(Answer answer, const QString &meantFor)
{
    m_answers.push_back({std::move(answer), meantFor});
}

void ModalAnswerer::answerMessageBox(QMessageBox::StandardButton button)
{
    answerMessageBox(button, [] {});
}

void ModalAnswerer::answerMessageBox(QMessageBox::StandardButton button,
                                     std::function<void()> whileShown)
{
    // The box is described before whileShown runs, so whileShown can already read it through
    // messageBoxes(). It must leave the box alive, as the button is looked up and pressed
    // afterwards.
    const auto press = [this, button, whileShown = std::move(whileShown)](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box == nullptr) {
            m_unexpected.push_back(QString::fromLatin1(modal->metaObject()->className()));
            close(*modal);
            return;
        }
        m_messageBoxes.push_back(describe(*box));
        whileShown();
        // button() is null when the box lacks that standard button; rejecting the box then still
        // ends its exec().
        if (QAbstractButton *pressed = box->button(button))
            pressed->click();
        else
            box->reject();
    };
    answer(press, QStringLiteral("a message box (button 0x%1)").arg(button, 0, 16));
}

void ModalAnswerer::answerByDeleting(const QPointer<QWidget> &window)
{
    // Deleting a null pointer does nothing, so if the window has already gone this answer leaves
    // the modal widget as it is, and look() reports it after leftOpenMs.
    answer([window](QWidget *) { delete window.data(); },
           QStringLiteral("a dialog of a window that goes"));
}

void ModalAnswerer::answerByClosing(const QPointer<QWidget> &window)
{
    answer(
        [window](QWidget *) {
            if (window != nullptr)
                window->close();
        },
        QStringLiteral("a dialog of a window that is closed"));
}

QString ModalAnswerer::boxShownBy(const std::function<void()> &road,
                                  QMessageBox::StandardButton button)
{
    // Only growth of the list shows that a box came: a modal widget of another kind is closed
    // without adding to it and gives "no box".
    const std::size_t before = m_messageBoxes.size();
    // The queue is served in order, so an answer already waiting here would take the road's box
    // before this one.
    answerMessageBox(button);
    road();
    if (m_messageBoxes.size() == before) {
        dropPending();
        return QStringLiteral("no box");
    }
    const SeenMessageBox &box = m_messageBoxes.back();
    return box.title + QLatin1Char('\n') + box.textShown + QLatin1Char('\n') + box.informativeShown;
}

::testing::AssertionResult ModalAnswerer::saidOnceLast(std::size_t first, const QString &text) const
{
    QStringList said;
    for (std::size_t box = first; box < m_messageBoxes.size(); ++box)
        said << m_messageBoxes[box].text;
    // The count is tested first: with no boxes from first on it is 0, and last() is not called on
    // an empty list.
    if (said.count(text) == 1 && said.last() == text)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the boxes said [" << said.join(QStringLiteral(" | ")).toStdString()
           << "], not once and last \"" << text.toStdString() << "\"";
}

const SeenMessageBox &SeenMessageBoxes::operator[](std::size_t index) const
{
    if (index < m_boxes.size())
        return m_boxes[index];
    ADD_FAILURE() << "message box " << index << " was read, but " << m_boxes.size()
                  << " came (numbered from 0)";
    return noBox();
}

const SeenMessageBox &SeenMessageBoxes::back() const
{
    if (m_boxes.empty()) {
        ADD_FAILURE() << "the last message box was read, but none came";
        return noBox();
    }
    return m_boxes.back();
}

SeenMessageBox ModalAnswerer::describe(const QMessageBox &box)
{
    SeenMessageBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.informativeText = box.informativeText();
    seen.textShown = shownText(box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
    seen.informativeShown =
        shownText(box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")));
    seen.icon = box.icon();
    seen.buttons = box.standardButtons();
    if (auto *button = box.defaultButton())
        seen.defaultButton = box.standardButton(button);
    if (QWidget *parent = box.parentWidget())
        seen.window = parent->window();
    return seen;
}

QString ModalAnswerer::name(const QWidget &modal)
{
    return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(modal.metaObject()->className()),
                                         modal.windowTitle());
}

void ModalAnswerer::close(QWidget &modal)
{
    if (auto *box = qobject_cast<QMessageBox *>(&modal))
        box->reject();
    else if (auto *dialog = qobject_cast<QDialog *>(&modal))
        dialog->reject();
    else
        modal.close();
}

void ModalAnswerer::look()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
        return;
    // m_lastAnswered is a QPointer and turns null when its widget is destroyed, so a later widget
    // at the same address still counts as new.
    if (modal == m_lastAnswered) {
        if (m_answeredFor.elapsed() < leftOpenMs)
            return;
        ADD_FAILURE() << "the answer meant for "
                      << (m_lastMeantFor.isEmpty() ? QStringLiteral("an unnamed modal widget")
                                                   : m_lastMeantFor)
                             .toStdString()
                      << " left " << name(*modal).toStdString() << " open; it is rejected";
        // Starts another leftOpenMs, so a widget that survives the rejection is reported again
        // after that time and not on the next tick.
        m_answeredFor.restart();
        close(*modal);
        return;
    }
    m_lastAnswered = modal;
    m_answeredFor.restart();
    if (!m_answers.empty()) {
        // Moved out and popped before it runs, because the answer may call dropPending(), which
        // would otherwise destroy the function being run. It may also delete the widget, so modal
        // is not touched afterwards.
        Queued next = std::move(m_answers.front());
        m_answers.pop_front();
        m_lastMeantFor = next.meantFor;
        next.answer(modal);
        return;
    }
    // Replaces the name of the previous answer, which a later failure about this widget would
    // otherwise blame.
    m_lastMeantFor = QStringLiteral("no answer");
    m_unexpected.push_back(QString::fromLatin1(modal->metaObject()->className()));
    std::fprintf(stderr, "ModalAnswerer: %s came with no answer queued; it is rejected\n",
                 qPrintable(name(*modal)));
    if (auto *box = qobject_cast<QMessageBox *>(modal))
        m_messageBoxes.push_back(describe(*box));
    close(*modal);
}

} // namespace testsupport
