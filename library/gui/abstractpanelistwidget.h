#pragma once

#include <string>

#include <QListWidget>

#include "library/common/icomponent.h"

class QListWidgetItem;

// The base of the list panes inside the browser windows. A pane has the bus's shape but is never
// wired to the bus: it talks to its window through signals and slots of its own; its receive
// slots only trace and its deliver signals are never emitted. It keeps the parent widget it was
// built with, so that a derived pane can reach the window it belongs to (to borrow its actions).
class AbstractPaneListWidget : public QListWidget, public IComponent
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractPaneListWidget)

public:
    explicit AbstractPaneListWidget(QWidget *parent = nullptr);
    ~AbstractPaneListWidget() override;

    // The selected item when exactly one is selected; null when none or several are.
    QListWidgetItem *getSelectedListWidgetItem() const;

signals:
    void deliverEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string());
    void deliverReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0, const std::string &reply = std::string());
    void deliverRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string());

public slots:
    void receiveEvent(common::Evcode majorEvcode, common::Evcode minorEvcode = 1,
                      const std::string &event = std::string()) override;
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

protected:
    QWidget *paneParent() const { return m_parent; }

private:
    QWidget *const m_parent;
};
