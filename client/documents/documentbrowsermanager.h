#pragma once

#include <string>

#include <QPointer>

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// Opens document browsers on the local request -26: with minor code 1 one empty browser; with
// minor code -36 (an OpenFolderKeyRequest) one browser per folder key, each with the key as its
// shortcut, opening it. Bytes that do not parse and other codes open nothing; open browsers are
// never raised.
class DocumentBrowserManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentBrowserManager)

public:
    explicit DocumentBrowserManager(ApplicationComponent *applicationComponent);
    ~DocumentBrowserManager() override;

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;

private:
    const QPointer<ApplicationComponent> m_applicationComponent;
};
