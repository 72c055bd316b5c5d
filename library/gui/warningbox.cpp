/*
 * Both warning overloads end in showMessageBox, which blocks until its box closes and then tells
 * the caller whether to go on with its widget.
 */
#include "library/gui/warningbox.h"

#include <QMessageBox>
#include <QPointer>

#include "library/common/trace.h"
#include "library/services/linguist.h"
#include "library/gui/windowteardown.h"

bool showWarningBox(QWidget *parent, const QString &text)
{
    DORVANEL_TRACE();
    return showWarningBox(parent, Linguist::tr("Warning"), text);
}

bool showWarningBox(QWidget *parent, const QString &title, const QString &text)
{
    DORVANEL_TRACE();
    return showMessageBox(parent, QMessageBox::Warning, title, text, Qt::PlainText);
}

bool showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                    Qt::TextFormat format)
{
    DORVANEL_TRACE();
    // exec() runs a nested event loop that may destroy the parent; this guarded pointer then turns
    // null instead of dangling.
    const QPointer<QWidget> alive(parent);
    const QPointer<QMessageBox> box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setTextFormat(format);
    box->exec();
    // Null when the parent already deleted the box as its child, and deleting null does nothing.
    delete box.data();
    return !windowteardown::gone(alive);
}
