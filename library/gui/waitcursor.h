#pragma once

#include <QtGlobal>

// A scoped wait cursor around a blocking piece of work (a server exchange):
//
//     WaitCursor wait(true);
//     ...                  // blocking work
//     wait.restore();      // optional, before a message box; the destructor then does nothing
//
// Each object restores the application's override cursor at most once.
class WaitCursor final
{
    Q_DISABLE_COPY_MOVE(WaitCursor)

public:
    // on: pushes Qt::WaitCursor as the application's override cursor. Off: restores the
    // application's override cursor at once and counts as restored.
    explicit WaitCursor(bool on);
    ~WaitCursor();

    // Restores the override cursor unless this object already did.
    void restore();

private:
    bool m_restored = false;
};
