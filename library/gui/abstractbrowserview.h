#pragma once

#include <QSplitter>

#include "library/common/trace.h"
#include "library/gui/abstractviewwindow.h"

// A view window made a two-pane browser: a side pane of shortcuts on the left and a main pane on
// the right, in a horizontal splitter that is the central widget. Resizing the window resizes the
// main pane only. The panes are the window's children, built with the window as their parent.
//
//     class DocumentBrowserView : public AbstractBrowserView<MainPaneListWidget, SidePaneListWidget>
template <typename MainPane, typename SidePane> class AbstractBrowserView : public AbstractViewWindow
{
public:
    explicit AbstractBrowserView(QWidget *parent = nullptr)
        : AbstractViewWindow(parent), m_mainPane(new MainPane(this)),
          m_sidePane(new SidePane(this)), m_splitter(new QSplitter(Qt::Horizontal))
    {
        DORVANEL_TRACE();
        m_splitter->addWidget(m_sidePane);
        m_splitter->addWidget(m_mainPane);
        m_splitter->setStretchFactor(1, 1);
        setCentralWidget(m_splitter);
    }
    ~AbstractBrowserView() override { DORVANEL_TRACE(); }
    AbstractBrowserView(const AbstractBrowserView &) = delete;
    AbstractBrowserView &operator=(const AbstractBrowserView &) = delete;

    MainPane *mainPane() const { return m_mainPane; }
    SidePane *sidePane() const { return m_sidePane; }
    QSplitter *splitter() const { return m_splitter; }

protected:
    MainPane *m_mainPane;
    SidePane *m_sidePane;
    QSplitter *m_splitter;
};
