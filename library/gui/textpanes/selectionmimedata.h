#pragma once

#include <QMimeData>

class QTextDocumentFragment;
class TextDocument;

// What a pane's selection carries when it leaves the pane (a copy or a cut, the X11 selection, a
// drag): its plain text, HTML and OpenDocument text, as Qt's own panes give. Qt builds these from
// a plain QTextDocument of its own, which reads every picture the selection names by its name (a
// device, a FIFO, any file of the machine); here they are built from a TextDocument holding a
// copy of the selection, so that a picture is read only as the panes read it (paneresources), or
// shows as missing. They are built when first asked for (another program may never ask).
class SelectionMimeData final : public QMimeData
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectionMimeData)

public:
    explicit SelectionMimeData(const QTextDocumentFragment &selection);
    ~SelectionMimeData() override;

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    void build();

    TextDocument *const m_selection;
    bool m_built = false;
};
