#pragma once

#include <QDialog>
#include <QPointer>
#include <QWebEnginePage>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWebEngineView;

// Searches the text of a web view's page, forward or backward, with or without case. The result
// comes later from the engine; a search without a match says so. The dialog keeps its text and
// options from one use to the next.
class FindTextDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindTextDialog)

public:
    explicit FindTextDialog(QWebEngineView *webView);
    ~FindTextDialog() override;

    // The flags the options give.
    QWebEnginePage::FindFlags findFlags() const;

    QLineEdit *textEdit() const { return m_textEdit; }
    QRadioButton *searchForwardButton() const { return m_searchForwardButton; }
    QRadioButton *searchBackwardButton() const { return m_searchBackwardButton; }
    QRadioButton *caseSensitiveButton() const { return m_caseSensitiveButton; }
    QRadioButton *caseInsensitiveButton() const { return m_caseInsensitiveButton; }
    QPushButton *findButton() const { return m_findButton; }
    QPushButton *closeButton() const { return m_closeButton; }

public slots:
    void find();

private:
    QPointer<QWebEngineView> m_webView;
    QLineEdit *m_textEdit;
    QRadioButton *m_searchForwardButton;
    QRadioButton *m_searchBackwardButton;
    QRadioButton *m_caseSensitiveButton;
    QRadioButton *m_caseInsensitiveButton;
    QPushButton *m_findButton;
    QPushButton *m_closeButton;
};
