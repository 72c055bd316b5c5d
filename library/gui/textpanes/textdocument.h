#pragma once

#include <QFont>
#include <QTextDocument>

// The document that owners give to their text panes: a QTextDocument whose default font is the
// program's text font, and which reads the pictures and other resources its HTML names only as
// paneresources allows (whoever its parent is), each once. The panes never create their document
// themselves; an owner makes one (with itself or no parent as its parent) and installs it with
// setDocument.
class TextDocument final : public QTextDocument
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextDocument)

public:
    // The program's text font: this family (a substitute is drawn where it is not installed, the
    // name is kept), this size in points, default weight, not italic.
    static constexpr char defaultFontFamily[] = "Verdana";
    static constexpr int defaultFontPointSize = 10;

    explicit TextDocument(QObject *parent = nullptr);
    ~TextDocument() override;

    // The one process-wide text font, built on first use.
    static const QFont &defaultTextFont();

    // Lays its text out as the other document does: the same default font and text option,
    // margin, indent width and metrics.
    void layOutAs(const QTextDocument &other);

protected:
    // What paneresources gives for the source, kept for the document's later layouts and paints.
    QVariant loadResource(int type, const QUrl &name) override;
};
