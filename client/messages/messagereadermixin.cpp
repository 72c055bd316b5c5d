#include "client/messages/messagereadermixin.h"

#include <initializer_list>

#include <QCheckBox>
#include <QLabel>

#include "library/common/trace.h"
#include "library/gui/linguist.h"
#include "library/gui/textdocument.h"
#include "library/gui/textreader.h"

MessageReaderMixin::MessageReaderMixin()
    : m_filterLabel(new QLabel(Linguist::tr("FilterContentsLabel"))),
      m_copyCheckBox(new QCheckBox(Linguist::tr("FilterContentsCopiedToClipboard"))),
      m_exportTextCheckBox(new QCheckBox(Linguist::tr("FilterContentsExportedToTextFile"))),
      m_exportPdfCheckBox(new QCheckBox(Linguist::tr("FilterContentsExportedToPdfFile"))),
      m_printCheckBox(new QCheckBox(Linguist::tr("FilterContentsPrinted")))
{
    DORVANEL_TRACE();
    // The pane owns its document, so the document goes with the pane.
    pane()->setDocument(new TextDocument(pane()));
    pane()->setReadOnly(true);
    pane()->setTextInteractionFlags(Qt::NoTextInteraction);
}

MessageReaderMixin::~MessageReaderMixin()
{
    DORVANEL_TRACE();
    for (QWidget *widget : std::initializer_list<QWidget *>{
             m_filterLabel, m_copyCheckBox, m_exportTextCheckBox, m_exportPdfCheckBox, m_printCheckBox})
        deleteUnlessOwned(widget);
}
