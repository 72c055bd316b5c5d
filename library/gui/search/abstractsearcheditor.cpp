/*
 * Edits one search criterion as a subject, a predicate and either a text or a date. A change of
 * subject drives the rest: subjectChanged sets the mode of the same number, the mode shows the
 * text or the date field, and enterMode refills the predicate list for that subject. User changes
 * end in commitData, from which the delegate stores the row. An editor must go through build
 * before its setters are used, since build makes the connections, the modes and the subject list
 * in the order they depend on each other.
 */
#include "library/gui/search/abstractsearcheditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/services/mode.h"

// A predicate is stored as its position in its list, so reordering changes what a stored number
// means: 2 is Like for a text but LessThan for a date. The entries are catalogue ids, translated
// when enterMode fills the box.
const std::vector<const char *> SearchSubject::textPredicates = {"Equal", "NotEqual", "Like",
                                                                  "NotLike"};
const std::vector<const char *> SearchSubject::datePredicates = {
    "Equal", "NotEqual", "LessThan", "GreaterThan", "LessThanOrEqual", "GreaterThanOrEqual"};

AbstractSearchEditor::AbstractSearchEditor(QWidget *parent)
    : QWidget(parent), m_subjectBox(new QComboBox(this)), m_predicateBox(new QComboBox(this)),
      m_textField(new QLineEdit(this)), m_dateField(new QDateEdit(QDate::currentDate(), this)),
      m_mode(new Mode(this))
{
    DORVANEL_TRACE();
}

AbstractSearchEditor::~AbstractSearchEditor()
{
    DORVANEL_TRACE();
}

int AbstractSearchEditor::getSubject() const
{
    return m_subjectBox->currentIndex();
}

int AbstractSearchEditor::getPredicate() const
{
    return m_predicateBox->currentIndex();
}

QString AbstractSearchEditor::getText() const
{
    return m_textField->text().trimmed();
}

QDate AbstractSearchEditor::getDate() const
{
    return m_dateField->date();
}

void AbstractSearchEditor::setText(const QString &text)
{
    DORVANEL_TRACE();
    m_textField->setText(text.trimmed());
}

// Moving to another date emits dateChanged and so commits, whereas setText commits nothing,
// because editingFinished comes only from the user.
void AbstractSearchEditor::setDate(const QDate &date)
{
    DORVANEL_TRACE();
    if (!date.isValid()) {
        qWarning("AbstractSearchEditor::setDate(): invalid date");
        return;
    }
    m_dateField->setDate(date);
}

void AbstractSearchEditor::initializeWindow()
{
    DORVANEL_TRACE();
    for (QComboBox *box : {m_subjectBox, m_predicateBox}) {
        box->setFrame(false);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    // The limit is the day on which the editor was built; QDateEdit holds a later date back to it.
    m_dateField->setMaximumDate(QDate::currentDate());
    m_dateField->setCalendarPopup(true);
    m_dateField->setDisplayFormat(Linguist::tr("QDateFormat"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_subjectBox, 0);
    layout->addWidget(m_predicateBox, 0);
    layout->addWidget(m_textField, 1);
    layout->addWidget(m_dateField, 1);
    connect(m_subjectBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AbstractSearchEditor::subjectChanged);
    connect(m_predicateBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AbstractSearchEditor::predicateChanged);
    // Commits when Return is pressed or the focus leaves, not at each keystroke.
    connect(m_textField, &QLineEdit::editingFinished, this,
            &AbstractSearchEditor::textEditingFinished);
    connect(m_dateField, &QDateEdit::dateChanged, this, &AbstractSearchEditor::dateChanged);
    m_subjectBox->setCurrentIndex(0);
}

// Room for both boxes and one field 24 letters wide, as the text and date fields are shown in
// turn. With an X of 8 pixels and boxes of 90 and 110 the width is 192 + 110 + 90 + 24 = 416.
QSize AbstractSearchEditor::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(QString(24, QLatin1Char('X')));
    return QSize(text + m_predicateBox->sizeHint().width() + m_subjectBox->sizeHint().width() + 24,
                 m_subjectBox->sizeHint().height());
}

int AbstractSearchEditor::registerMode(int parent, const std::string &name)
{
    return m_mode->registerMode(parent, name);
}

void AbstractSearchEditor::registerProp(int mode, int when, QObject *object,
                                        const std::string &name, const QVariant &value)
{
    m_mode->registerProp(mode, when, object, name, value);
}

void AbstractSearchEditor::setMode(int mode)
{
    m_mode->setMode(mode);
}

// The row number serves as the mode number, so there must be one mode per subject, registered in
// the subjects' order. The mode is set before the commit, so that the delegate reads the predicate
// belonging to the new subject.
void AbstractSearchEditor::subjectChanged(int index)
{
    DORVANEL_TRACE();
    setMode(index);
    emit commitData(this);
}

void AbstractSearchEditor::predicateChanged(int index)
{
    DORVANEL_TRACE();
    Q_UNUSED(index)
    emit commitData(this);
}

void AbstractSearchEditor::textEditingFinished()
{
    DORVANEL_TRACE();
    emit commitData(this);
}

void AbstractSearchEditor::dateChanged(const QDate &date)
{
    DORVANEL_TRACE();
    Q_UNUSED(date)
    emit commitData(this);
}

TableSearchEditor::TableSearchEditor(const std::vector<SearchSubject> &subjects,
                                     const char *className, QWidget *parent)
    : AbstractSearchEditor(parent), m_subjects(subjects), m_className(className)
{
    DORVANEL_TRACE();
}

TableSearchEditor::~TableSearchEditor()
{
    DORVANEL_TRACE();
}

// The texts must match m_subjects in number and order, because a row of the box is used as an
// index into m_subjects. They are added last: the first addItem selects row 0 and thereby runs
// subjectChanged, which needs the modes.
void TableSearchEditor::build(const QStringList &subjectTexts)
{
    DORVANEL_TRACE();
    initializeWindow();
    for (std::size_t subject = 0; subject < m_subjects.size(); ++subject)
        m_modes.push_back(registerMode(-1, std::string()));
    initializeMode();
    for (const QString &text : subjectTexts)
        m_subjectBox->addItem(text);
}

void TableSearchEditor::initializeMode()
{
    DORVANEL_TRACE();
    for (std::size_t subject = 0; subject < m_subjects.size(); ++subject) {
        const bool isDate = m_subjects[subject].isDate;
        registerProp(m_modes[subject], 0, m_textField, "visible", !isDate);
        registerProp(m_modes[subject], 0, m_dateField, "visible", isDate);
    }
    // Connected before the first setMode, so that entering the first mode can already fill the
    // predicates. At least one subject is required, as front() is taken of the modes.
    connect(mode(), &Mode::enterMode, this, &TableSearchEditor::enterMode);
    setMode(m_modes.front());
}

void TableSearchEditor::enterMode(int mode)
{
    DORVANEL_TRACE();
    // Clearing and refilling move the current index to -1 and then to 0, and predicateChanged
    // commits each time. For a mode outside the subjects the list stays empty.
    m_predicateBox->clear();
    if (mode < 0 || mode >= static_cast<int>(m_subjects.size()))
        return;
    for (const char *predicate : m_subjects[static_cast<std::size_t>(mode)].predicates)
        m_predicateBox->addItem(Linguist::tr(predicate));
    m_predicateBox->setCurrentIndex(0);
}

// Choosing a different subject resets the predicate to the first of its list, so setPredicate has
// to come afterwards. Choosing the current subject again changes nothing.
void TableSearchEditor::setSubject(int subject)
{
    DORVANEL_TRACE();
    if (subject < 0 || subject >= static_cast<int>(m_subjects.size())) {
        qWarning("%s::setSubject(%d): invalid index", m_className, subject);
        return;
    }
    m_subjectBox->setCurrentIndex(subject);
}

void TableSearchEditor::setPredicate(int predicate)
{
    DORVANEL_TRACE();
    const int subject = getSubject();
    if (subject < 0 || subject >= static_cast<int>(m_subjects.size())) {
        qWarning("%s::setPredicate(%d): invalid index", m_className, predicate);
        return;
    }
    const int count = static_cast<int>(m_subjects[static_cast<std::size_t>(subject)].predicates.size());
    // A predicate the subject does not have is ignored without a warning and the current one
    // stays: 5 is valid for a date's six predicates but not for a text's four.
    if (predicate >= 0 && predicate < count)
        m_predicateBox->setCurrentIndex(predicate);
}
