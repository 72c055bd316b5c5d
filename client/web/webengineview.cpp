/*
 * Creates the find dialog together with the view; findText blocks its caller until that dialog is
 * closed.
 */
#include "client/web/webengineview.h"

#include "client/web/findtextdialog.h"
#include "library/common/trace.h"

WebEngineView::WebEngineView(QWidget *parent)
    : QWebEngineView(parent), m_findTextDialog(new FindTextDialog(this))
{
    DORVANEL_TRACE();
}

WebEngineView::~WebEngineView()
{
    DORVANEL_TRACE();
}

void WebEngineView::findText()
{
    DORVANEL_TRACE();
    m_findTextDialog->exec();
}
