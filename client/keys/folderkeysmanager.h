#pragma once

#include <string>

#include <QPointer>

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// Opens a new "My Folder Keyring" window on every local request -28 (any minor code): no parent,
// wired to the bus, shown. Windows are never reused or raised.
class FolderKeysManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderKeysManager)

public:
    explicit FolderKeysManager(ApplicationComponent *applicationComponent);
    ~FolderKeysManager() override;

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

private:
    const QPointer<ApplicationComponent> m_applicationComponent;
};
