#pragma once

#include <QPoint>
#include <QToolButton>
#include <QUrl>

class QDrag;

// The web browser's address button: it shows the page icon, and dragging it carries the current
// address (a secure one only) to wherever it is dropped, as a URL list with the copy action.
class UrlToolButton : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UrlToolButton)

public:
    explicit UrlToolButton(QWidget *parent = nullptr);
    ~UrlToolButton() override;

    const QUrl &url() const { return m_url; }

public slots:
    void setUrl(const QUrl &url);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    void performDrag();
    // Runs the drag with the copy action; it returns when the drop is done.
    virtual void runDrag(QDrag *drag);

private:
    QPoint m_dragStartPosition;
    QUrl m_url;
};
