#pragma once

#include <string>

#include <QPointer>

#include "document3.pb.h"
#include "securitydescriptor3.pb.h"

#include "library/common/abstractviewmanager.h"

class ApplicationComponent;

// Opens, raises and closes document editors. Nobody asks it directly: it opens the documents of
// the successful selects sent to open them, (36, -35) through the user's one key (the key's
// descriptor governs the window) and (37, -35) the document itself, each when the answer holds
// the one record the select asked for (editoropen.h); a document already open has its window
// raised. A document the server deleted (the pair (0, 0) and a return_code other
// than 0) has its editors close through their close check. An editor's request to apply changed
// options (-54) becomes the event -47 for every window.
class DocumentEditorManager final : public AbstractViewManager
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentEditorManager)

public:
    explicit DocumentEditorManager(ApplicationComponent *applicationComponent);
    ~DocumentEditorManager() override;

    enum EditorAction
    {
        Activate = 1,
        Close = 2
    };

public slots:
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;
    void processReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(),
                      const std::string &reply = std::string()) override;

private:
    // Activates and raises, or closes, every editor of the document; whether one matched.
    bool activateOrCloseEditor(int documentId, EditorAction action);
    void openEditor(const yvex::data::Document &document, const yvex::data::SecurityDescriptor &gate);

    const QPointer<ApplicationComponent> m_applicationComponent;
};
