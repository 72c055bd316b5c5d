#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// The dialog in which the user edits his list of picture directories: Add a directory chosen in a
// directory dialog, rename (Edit) or Remove the selected entry. Its caller fills the list before
// it runs and reads it afterwards; the dialog itself neither reads nor writes the settings.
//
// No two entries ever have the same text: adding a listed directory changes nothing, and a rename
// to another entry's text is refused (both entries stay). A rename to something that is no
// existing directory is refused with a warning. Entries without item flags (the home picture
// directory the console lists first) can be neither selected, renamed nor removed.
class PictureDirectoriesDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureDirectoriesDialog)

public:
    explicit PictureDirectoriesDialog(QWidget *parent = nullptr);
    ~PictureDirectoriesDialog() override;

    QListWidget *getListWidget() const;

public slots:
    void addDirectory();
    void editDirectory();
    void removeDirectory();

protected:
    // The directory chosen in a directory dialog starting at "."; empty when cancelled or when
    // the dialog went while it ran.
    virtual QString getExistingDirectory();
    // The new name typed over the old one; empty when cancelled.
    virtual QString getDirectoryName(const QString &current);

private:
    bool isListed(const QString &text) const;

    QListWidget *m_listWidget;
    QPushButton *m_addButton;
    QPushButton *m_editButton;
    QPushButton *m_removeButton;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
