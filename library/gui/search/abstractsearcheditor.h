#pragma once

#include <string>
#include <vector>

#include <QDate>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class Mode;

// The editor of one criterion row of a search dialog: a subject (what to compare), a predicate
// (how) and a value, a text or a date depending on the subject. Each subject is a mode of the
// editor's Mode: entering it shows the matching value field and lists the subject's predicates.
// Every change is reported by commitData, so that the row stores all four values at once.
//
// The concrete editors give the subjects and their predicates as one table each; the request
// builders read the same numbering.
class AbstractSearchEditor : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractSearchEditor)

public:
    explicit AbstractSearchEditor(QWidget *parent = nullptr);
    ~AbstractSearchEditor() override;

    // A subject of the class's range becomes current; another writes a warning.
    virtual void setSubject(int subject) = 0;
    virtual int getSubject() const;
    // A predicate of the current subject's range becomes current; another is ignored.
    virtual void setPredicate(int predicate) = 0;
    virtual int getPredicate() const;
    // The text value without surrounding white space.
    virtual QString getText() const;
    virtual QDate getDate() const;
    virtual void setText(const QString &text);
    // An invalid date changes nothing and writes a warning.
    virtual void setDate(const QDate &date);
    virtual void initializeWindow();
    virtual void initializeMode() = 0;

    QSize sizeHint() const override;

    Mode *mode() const { return m_mode; }
    int registerMode(int parent, const std::string &name);
    void registerProp(int mode, int when, QObject *object, const std::string &name,
                      const QVariant &value);
    void setMode(int mode);

signals:
    void commitData(QWidget *editor);

public slots:
    void subjectChanged(int index);
    void predicateChanged(int index);
    void textEditingFinished();
    void dateChanged(const QDate &date);

protected:
    QComboBox *m_subjectBox;
    QComboBox *m_predicateBox;
    QLineEdit *m_textField;
    QDateEdit *m_dateField;
    Mode *m_mode;
};

// The subjects of one editor class: the subject text ids (in the class's context), whether the
// subject takes a date, and the predicate text ids (context Linguist).
struct SearchSubject
{
    const char *textId;
    bool isDate;
    std::vector<const char *> predicates;

    // Equal, NotEqual, Like, NotLike: the predicates of names.
    static const std::vector<const char *> textPredicates;
    // Equal, NotEqual, LessThan, GreaterThan, LessThanOrEqual, GreaterThanOrEqual.
    static const std::vector<const char *> datePredicates;
};

// The editor of one kind of criteria (documents or messages), given by its subject table.
class TableSearchEditor : public AbstractSearchEditor
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableSearchEditor)

public:
    void setSubject(int subject) override;
    void setPredicate(int predicate) override;
    void initializeMode() override;

public slots:
    // Lists the predicates of the subject whose index is the mode number.
    void enterMode(int mode);

protected:
    // The subjects, and the class name for the warnings.
    TableSearchEditor(const std::vector<SearchSubject> &subjects, const char *className,
                      QWidget *parent);
    ~TableSearchEditor() override;
    // Builds the concrete editor: modes, property values, subject texts.
    void build(const QStringList &subjectTexts);
    // The texts of an editor class's subjects, translated in its context when its first editor
    // is built.
    template <class Editor> static const QStringList &subjectTexts()
    {
        static const QStringList texts = [] {
            QStringList translated;
            for (const SearchSubject &subject : Editor::subjects())
                translated << Editor::tr(subject.textId);
            return translated;
        }();
        return texts;
    }

    const std::vector<SearchSubject> &m_subjects;
    const char *m_className;
    std::vector<int> m_modes;
};
