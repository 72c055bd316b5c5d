#include "tests/support/modalanswerer.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

namespace testsupport {

namespace {
constexpr int lookIntervalMs = 5;
}

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(lookIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &ModalAnswerer::look);
    m_timer->start();
}

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::answer(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

void ModalAnswerer::answerMessageBox(QMessageBox::StandardButton button)
{
    answer([this, button](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box == nullptr) {
            m_unexpected.push_back(QString::fromLatin1(modal->metaObject()->className()));
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        m_messageBoxes.push_back(describe(*box));
        if (QAbstractButton *pressed = box->button(button))
            pressed->click();
        else
            box->reject();
    });
}

SeenMessageBox ModalAnswerer::describe(const QMessageBox &box)
{
    SeenMessageBox seen;
    seen.title = box.windowTitle();
    seen.text = box.text();
    seen.informativeText = box.informativeText();
    if (const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"))) {
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich) {
            QTextDocument shown;
            shown.setHtml(label->text());
            seen.informativeShown = shown.toPlainText();
        } else {
            seen.informativeShown = label->text();
        }
    }
    seen.icon = box.icon();
    seen.buttons = box.standardButtons();
    if (auto *button = box.defaultButton())
        seen.defaultButton = box.standardButton(button);
    return seen;
}

void ModalAnswerer::look()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == m_lastAnswered || !modal->isVisible())
        return;
    m_lastAnswered = modal;
    if (!m_answers.empty()) {
        Answer next = std::move(m_answers.front());
        m_answers.pop_front();
        next(modal);
        return;
    }
    m_unexpected.push_back(QString::fromLatin1(modal->metaObject()->className()));
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        m_messageBoxes.push_back(describe(*box));
        box->reject();
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

} // namespace testsupport
