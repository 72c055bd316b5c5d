#pragma once

#include <QString>
#include <QWizardPage>

class QTextEdit;

// The first page of the key wizards: a title, a subtitle, a logo, optionally a watermark picture,
// and optionally an introduction text in a read-only box (rich text; the caller escapes what
// others wrote).
class KeyWizardIntroductionPage final : public QWizardPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyWizardIntroductionPage)

public:
    // What the page shows; empty texts and paths show nothing.
    struct Look
    {
        QString title;
        QString subTitle;
        QString logo;
        QString watermark;
        QString html;
    };

    KeyWizardIntroductionPage(QWidget *parent, const Look &look);
    ~KeyWizardIntroductionPage() override;

    // The text box, or null without a text.
    QTextEdit *textEdit() const { return m_textEdit; }

private:
    QTextEdit *m_textEdit = nullptr;
};
