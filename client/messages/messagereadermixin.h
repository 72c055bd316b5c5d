#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

#include "client/messages/messageviewer.h"

// A message viewer with its filter row: "Display messages that can be" and four boxes, copied,
// exported to a text file, exported to a PDF file, printed. The boxes start unchecked; the window
// lays them out under the pane, connects their changes and shows the chain again with their
// states; widgets that no window took are deleted with the mixin. The pane gets a document of its
// own, is read-only and allows no text interaction until the window widens it.
class MessageReaderMixin : public MessageViewer
{
public:
    MessageReaderMixin();
    ~MessageReaderMixin() override;

    QLabel *filterLabel() const { return m_filterLabel; }
    QCheckBox *copyCheckBox() const { return m_copyCheckBox; }
    QCheckBox *exportTextCheckBox() const { return m_exportTextCheckBox; }
    QCheckBox *exportPdfCheckBox() const { return m_exportPdfCheckBox; }
    QCheckBox *printCheckBox() const { return m_printCheckBox; }

private:
    QPointer<QLabel> m_filterLabel;
    QPointer<QCheckBox> m_copyCheckBox;
    QPointer<QCheckBox> m_exportTextCheckBox;
    QPointer<QCheckBox> m_exportPdfCheckBox;
    QPointer<QCheckBox> m_printCheckBox;
};
