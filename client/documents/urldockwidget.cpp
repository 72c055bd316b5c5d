/*
 * Turns buttons and drops into signals, one page at a time, and updates what the dock shows
 * according to the outcome. A change is asked for by clearing m_changeRefused, emitting the signal
 * and reading the flag when the emit returns, so the receiver must be connected directly and call
 * refuseChange() before it returns. New addresses from the dialog and from drops both pass through
 * store(), while editUrl() follows the same steps itself. Dialogs and receivers may let the dock
 * be destroyed, so a guarded pointer is tested after them before a member is touched again.
 */
#include "client/documents/urldockwidget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "client/documents/addurldialog.h"
#include "client/documents/urllistwidget.h"
#include "library/common/trace.h"
#include "library/gui/windowteardown.h"

namespace {

// Longer descriptions are refused by the edit dialog (the add dialog's field stops at 256).
constexpr int descriptionLimit = 256;

QToolButton *button(const char *icon, QWidget *parent)
{
    auto *tool = new QToolButton(parent);
    tool->setIcon(QIcon(QString::fromLatin1(icon)));
    tool->setIconSize(QSize(32, 32));
    tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return tool;
}

} // namespace

// The list, label and buttons start without a parent; they get the content widget as theirs when
// its layout takes them in.
UrlDockWidget::UrlDockWidget(QWidget *parent)
    : QDockWidget(parent), m_list(new UrlListWidget), m_description(new QLabel(QStringLiteral(" "))),
      m_loadButton(button(":icons/32x32/compass.png", nullptr)),
      m_addButton(button(":icons/32x32/document_attachment_add.png", nullptr)),
      m_editButton(button(":icons/32x32/document_attachment_edit.png", nullptr)),
      m_deleteButton(button(":icons/32x32/document_attachment_delete.png", nullptr)),
      m_closeButton(button(":icons/32x32/close.png", nullptr))
{
    DORVANEL_TRACE();
    setAcceptDrops(true);
    m_description->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A description is shown as typed, never as markup.
    m_description->setTextFormat(Qt::PlainText);
    auto *content = new QWidget(this);
    auto *left = new QVBoxLayout;
    left->addWidget(m_list);
    left->addWidget(m_description);
    auto *right = new QVBoxLayout;
    const QList<QToolButton *> buttons = {m_loadButton, m_addButton, m_editButton, m_deleteButton,
                                          m_closeButton};
    // Stretch goes between the buttons only, so five buttons get four gaps, with Load at the top
    // edge and Close at the bottom.
    for (int index = 0; index < buttons.size(); ++index) {
        if (index > 0)
            right->addStretch();
        right->addWidget(buttons[index]);
    }
    auto *layout = new QHBoxLayout(content);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    setWidget(content);

    // Signals and slots share names here, so the overload is picked by its parameters: the form
    // with a Url is the signal, the one without is the button's slot. This connection is what
    // makes emitting addUrl list an address.
    connect(this, qOverload<const Url &>(&UrlDockWidget::addUrl), m_list, &UrlListWidget::addUrl);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &UrlDockWidget::showDescription);
    connect(m_loadButton, &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::loadUrl));
    connect(m_addButton, &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::addUrl));
    connect(m_editButton, &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::editUrl));
    connect(m_deleteButton, &QToolButton::clicked, this, qOverload<>(&UrlDockWidget::removeUrl));
    connect(m_closeButton, &QToolButton::clicked, this, &QDockWidget::close);
}

UrlDockWidget::~UrlDockWidget()
{
    DORVANEL_TRACE();
}

void UrlDockWidget::setReadOnly(bool readOnly)
{
    // acceptsDrop() reads the flag for drops, while adding, editing and deleting are held off by
    // their disabled buttons.
    m_readOnly = readOnly;
    m_loadButton->setEnabled(true);
    for (QToolButton *tool : {m_addButton, m_editButton, m_deleteButton, m_closeButton})
        tool->setEnabled(!readOnly);
}

void UrlDockWidget::loadUrl()
{
    DORVANEL_TRACE();
    const QPointer<UrlDockWidget> self(this);
    for (const QListWidgetItem *item : m_list->selectedItems()) {
        // Tested before the item is read, because the items go with the dock if the receiver of
        // the previous signal destroyed it.
        if (self == nullptr)
            return;
        emit loadUrl(Url(item->text()));
    }
}

void UrlDockWidget::addUrl()
{
    DORVANEL_TRACE();
    const QPointer<UrlDockWidget> self(this);
    // The dialog is the dock's child: a window that goes while it runs takes it along.
    const QPointer<AddUrlDialog> dialog = new AddUrlDialog(this);
    // The pointer is tested after exec() returns, since the dialog may have been destroyed while
    // it ran. In that case the address stays empty and nothing is stored.
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr;
    Url url(dialog != nullptr ? dialog->getUrl() : QString());
    if (dialog != nullptr)
        url.setDescription(dialog->getUrlDescription());
    // Deleted before the dock is checked, so the dialog goes on every path; if it went with the
    // dock, the pointer is null and this does nothing.
    delete dialog.data();
    if (!accepted || self == nullptr || !url.isSecure())
        return;
    store(url);
}

bool UrlDockWidget::store(const Url &url)
{
    const QPointer<UrlDockWidget> self(this);
    // Cleared first, so that a refusal of an earlier change does not count against this one.
    m_changeRefused = false;
    emit newUrl(url);
    if (self == nullptr)
        return false;
    if (!m_changeRefused)
        emit addUrl(url);
    // A refused address still returns true: the result says only whether the dock is there, so
    // that a drop of several addresses can go on to the next.
    return self != nullptr;
}

void UrlDockWidget::editUrl()
{
    DORVANEL_TRACE();
    const QPointer<UrlDockWidget> self(this);
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    for (QListWidgetItem *item : selected) {
        const Url url(item->text());
        const QString title = QStringLiteral("%1 [%2]").arg(tr("EditUrlDescription"), url.toString());
        const QPointer<QInputDialog> dialog = new QInputDialog(this);
        dialog->setInputMode(QInputDialog::TextInput);
        dialog->setLabelText(tr("UrlDescription"));
        dialog->setTextValue(item->data(Qt::StatusTipRole).toString());
        dialog->setWindowTitle(title);
        // Widens the dialog to show the whole title with its address: a title measuring 300 pixels
        // gives a width of 500.
        dialog->resize(QFontMetrics(dialog->font()).horizontalAdvance(title) + 200,
                       dialog->height());
        const bool accepted = dialog->exec() == QDialog::Accepted && dialog != nullptr;
        const QString text = dialog != nullptr ? dialog->textValue() : QString();
        delete dialog.data();
        // A window closed while the dialog ran asks about no further page.
        if (windowteardown::gone(self))
            return;
        // Skips this page but goes on to the next selected one. A text of 255 characters passes,
        // one of 256 does not, and an empty text leaves the old description in place.
        if (!accepted || text.isEmpty() || text.size() >= descriptionLimit)
            continue;
        // The item and the label take the new description once the server has made the change:
        // while a refusal is said they still show the one it holds.
        Url edited(item->text());
        edited.setDescription(text);
        // The same exchange as in store(): clear the flag, emit, then see whether the receiver
        // refused.
        m_changeRefused = false;
        emit editUrl(edited);
        if (windowteardown::gone(self))
            return;
        if (m_changeRefused)
            continue;
        item->setData(Qt::StatusTipRole, text);
        // Changing an item's data does not change the selection, so the label would keep the old
        // text without this call.
        showDescription();
    }
}

void UrlDockWidget::removeUrl()
{
    DORVANEL_TRACE();
    const QPointer<UrlDockWidget> self(this);
    // The selection is taken once, before the loop, so entries that leave the list while it runs
    // do not shift what is walked. The dock itself takes no item off the list; that is left to the
    // receiver of the signal.
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    for (QListWidgetItem *item : selected) {
        // Each page is asked about in a question, inside which the window may go or be closed.
        emit removeUrl(item);
        if (windowteardown::gone(self))
            return;
    }
}

void UrlDockWidget::showDescription()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    const QString description =
        selected.size() == 1 ? selected.front()->data(Qt::StatusTipRole).toString() : QString();
    m_description->setText(description.isEmpty() ? QStringLiteral(" ") : description);
}

bool UrlDockWidget::acceptsDrop(const QMimeData *data) const
{
    // The test for an empty list matters, as the loop below finds nothing insecure in it and would
    // let it through.
    if (m_readOnly || data == nullptr || !data->hasUrls() || data->urls().isEmpty())
        return false;
    for (const QUrl &address : data->urls())
        if (!Url(address).isSecure())
            return false;
    return true;
}

void UrlDockWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrop(event->mimeData())) {
        // Set to copy whatever the source proposed, so that a source offering a move is not told
        // to give up its own entry.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void UrlDockWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrop(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void UrlDockWidget::dropEvent(QDropEvent *event)
{
    DORVANEL_TRACE();
    if (!acceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The addresses are copied out of the event before the first store(), whose receivers may run
    // for a while.
    const QList<QUrl> addresses = event->mimeData()->urls();
    for (const QUrl &address : addresses) {
        const Url url(address);
        // False from store() means that the dock is gone, so the remaining addresses are dropped
        // and no member is touched.
        if (url.isSecure() && !store(url))
            return;
    }
}
