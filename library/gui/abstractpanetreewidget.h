#pragma once

#include <string>
#include <vector>

#include <QList>
#include <QTreeWidget>

#include "library/common/icomponent.h"

class QTreeWidgetItem;

// The base of the tree panes inside the browser windows. A pane has the bus's shape but is never
// wired to the bus: it talks to its window through signals and slots of its own; its receive
// slots only trace and its deliver signals are never emitted. It keeps the parent widget it was
// built with, so that a derived pane can reach the window it belongs to (to borrow its actions).
//
// Many rows that change at once (a reply's rows, a view that opens or closes a node in every row)
// change as one batch: repaints held, the rows laid out once, the columns sized once, the row to
// show made visible once. A batch ends as the same changes made one at a time would, each sizing
// the columns (and an added row showing itself), without the cost of sizing and laying out the
// whole tree per row.
class AbstractPaneTreeWidget : public QTreeWidget, public IComponent
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractPaneTreeWidget)

public:
    explicit AbstractPaneTreeWidget(QWidget *parent = nullptr);
    ~AbstractPaneTreeWidget() override;

    // The selected item when exactly one is selected; null when none or several are.
    QTreeWidgetItem *getSelectedTreeWidgetItem() const;

    // A node and the expansion it is to have.
    struct Expansion
    {
        QTreeWidgetItem *item;
        bool expanded;
    };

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

    // Sizes every column to its contents.
    void resizeColumnsToContents();

protected:
    QWidget *paneParent() const { return m_parent; }

    // From now on a node that is expanded or collapsed (by the user, or by the pane one at a
    // time) sizes the columns to the rows it shows or hides.
    void sizeColumnsOnExpansion();
    // Gives the nodes their expansions, in order, in one batch; the columns are sized once at its
    // end when a node changed. Every changed node still signals itemExpanded or itemCollapsed.
    void setExpansions(const std::vector<Expansion> &expansions);
    // Appends rows that came together (a reply's) in one batch: the columns are sized once and
    // the last row is made visible, as when each row was added, sized the columns and showed
    // itself in turn.
    void appendRows(const QList<QTreeWidgetItem *> &rows);

private:
    // Sizes the columns after a node changed, unless a batch will.
    void expansionChanged();
    // Lays the scroll bars out for the rows and column widths the pane now has, so that the view
    // (how many rows it shows) is the one they leave.
    void settleScrollBars();

    QWidget *const m_parent;
    // While a batch runs.
    bool m_batch = false;
};
