#pragma once

#include "documentkey3.pb.h"

#include "client/keys/keysview.h"
#include "client/keys/openread.h"

class DocumentKeysPaneTreeWidget;

// "My Document Keyring": the document keys granted to the signed-in user (read as (36, -27));
// Open checks the chosen key (its conditions, then its passcode) and asks the bus for its document
// with (36, -35), and says when that read failed.
class DocumentKeysView final : public KeysView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentKeysView)

public:
    explicit DocumentKeysView(QWidget *parent = nullptr);
    ~DocumentKeysView() override;

    DocumentKeysPaneTreeWidget *pane() const { return m_pane; }

signals:
    void addDocumentKey(const yvex::data::DocumentKey &key);

public slots:
    void openDocument();
    // Notes how this window's own read of a document ended, then splits the reply.
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode,
                      const std::string &request, common::Ercode majorErcode,
                      common::Ercode minorErcode, const std::string &reply) override;

protected:
    bool readKeys() override;
    void openKey() override;

private:
    void connectSignals();
    static Texts texts();

    DocumentKeysPaneTreeWidget *m_pane;
    // The select that opens a key's document in its editor.
    OpenRead m_openRead;
};
