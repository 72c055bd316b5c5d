#include "library/gui/warningbox.h"

#include <QMessageBox>
#include <QPointer>

#include "library/common/trace.h"
#include "library/services/linguist.h"

bool showWarningBox(QWidget *parent, const QString &text)
{
    DORVANEL_TRACE();
    return showWarningBox(parent, Linguist::tr("Warning"), text);
}

bool showWarningBox(QWidget *parent, const QString &title, const QString &text)
{
    DORVANEL_TRACE();
    const QPointer<QWidget> alive(parent);
    const QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->exec();
    delete box.data();
    return alive != nullptr;
}
