#pragma once

#include <QWebEngineView>

class FindTextDialog;

// The widget that shows a browser page; it owns the find dialog, made once and kept.
class WebEngineView final : public QWebEngineView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebEngineView)

public:
    explicit WebEngineView(QWidget *parent = nullptr);
    ~WebEngineView() override;

    FindTextDialog *findTextDialog() const { return m_findTextDialog; }

public slots:
    // Runs the find dialog modally.
    void findText();

private:
    FindTextDialog *m_findTextDialog;
};
