#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog that asks for the name and description of a new document or folder: two labelled
// line edits over a separator, Ok at the left of the button row and Cancel at the right. The
// texts come back trimmed; the dialog itself checks nothing. Escape and the close button reject.
class CreateItemDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateItemDialog)

public:
    ~CreateItemDialog() override;

    QLineEdit *nameEdit() const { return m_nameEdit; }
    QLineEdit *descriptionEdit() const { return m_descriptionEdit; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    // The texts of the dialog's own translation context.
    struct Texts
    {
        const char *context;
        const char *titleId;
        const char *icon;
        const char *nameLabelId;
        const char *descriptionLabelId;
    };

    CreateItemDialog(QWidget *parent, const Texts &texts);

    QString name() const;
    QString description() const;

private:
    QLabel *m_nameLabel;
    QLabel *m_descriptionLabel;
    QLineEdit *m_nameEdit;
    QLineEdit *m_descriptionEdit;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};

// Name and description of a new document.
class CreateDocumentDialog final : public CreateItemDialog
{
public:
    explicit CreateDocumentDialog(QWidget *parent);
    ~CreateDocumentDialog() override;

    QString getDocumentName() const { return name(); }
    QString getDocumentDescription() const { return description(); }
};

// Name and description of a new folder.
class CreateFolderDialog final : public CreateItemDialog
{
public:
    explicit CreateFolderDialog(QWidget *parent);
    ~CreateFolderDialog() override;

    QString getFolderName() const { return name(); }
    QString getFolderDescription() const { return description(); }
};
