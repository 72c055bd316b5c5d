#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class TextReader;

// Shows one stored revision of a document, read-only and without any interaction, titled with
// the document name and the revision time in local time (whole seconds). Close closes it.
class DocumentRevisionDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentRevisionDialog)

public:
    // The revision time is the server's timestamp text (UTC); a text that cannot be read leaves
    // the title empty, with a warning, and the text is still shown.
    DocumentRevisionDialog(const QString &documentName, const QString &revisionDateTime,
                           const QString &html, QWidget *parent);
    ~DocumentRevisionDialog() override;

    TextReader *textPane() const { return m_textPane; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    const QString m_documentName;
    const QString m_revisionDateTime;
    const QString m_html;
    TextReader *m_textPane;
    QDialogButtonBox *m_buttonBox;
};
