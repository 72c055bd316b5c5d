#pragma once

#include <QListWidget>
#include <QString>

// The revisions of a document, one item each: the revision's start shown in the machine's local
// time to the second, the server's own UTC text kept under the user role (Qt::UserRole) and the
// local time with its fraction as the tool tip. The chosen revision is read through two
// properties, both empty unless exactly one item is selected:
// - revisionDateTime: the selected item's display text;
// - revisionSysStart: the selected item's server text, unchanged (fraction included).
class RevisionHistoryListWidget final : public QListWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RevisionHistoryListWidget)
    Q_PROPERTY(QString revisionDateTime READ revisionDateTime)
    Q_PROPERTY(QString revisionSysStart READ revisionSysStart)

public:
    explicit RevisionHistoryListWidget(QWidget *parent);
    ~RevisionHistoryListWidget() override;

    QString revisionDateTime() const;
    QString revisionSysStart() const;

    // Appends a revision that began at the server's UTC timestamp text; false (nothing added)
    // when the text is not a valid timestamp.
    bool addRevision(const std::string &sysStart);
};
