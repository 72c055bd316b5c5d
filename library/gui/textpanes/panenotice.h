#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

// The notice a pane shows above its text when the text is not shown as written: what happened, a
// trial's progress with a way to cancel it, and the offer to show a body's text instead. It is no
// part of the document: never copied, exported, printed or saved.
class PaneNotice final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaneNotice)

public:
    explicit PaneNotice(QWidget *parent);
    ~PaneNotice() override;

    QString text() const;
    // What the notice shows: its text, the progress (from 0 to 1, or none below 0), and which of
    // the two buttons it offers.
    void setNotice(const QString &text, qreal progress, bool offersText, bool offersCancel);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void showTextClicked();
    void cancelClicked();

private:
    QLabel *const m_text;
    QProgressBar *const m_progress;
    QPushButton *const m_showText;
    QPushButton *const m_cancel;
};
