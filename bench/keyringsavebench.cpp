// The cost of a folder keyring's whole-list actions, in a keyring window of n keys, shown, until
// the events they queued are done:
// - Save All with nothing changed (every row looked at, nothing read or sent);
// - Save All with every key changed: the folder's keys as the server holds them read once (the
//   reply of all its keys parsed, as the server answered it), then one update 55 per row, each
//   key written onto the server's key with the user's change, each answered at once as the server
//   answers a save it made, each reply redrawing its row (the key icon, both keys, the boxes,
//   texts and font), the columns sized once;
// - Revert All with every key changed: each row redrawn from its saved key, the columns sized
//   once.
// Against a bare QTreeWidget holding the same rows that does the same work at its best: every
// row's two keys compared where the rows hold them (read in place, never copied), and only once a
// key has changed: the same reply parsed once and its keys hashed by user, the update request
// written from the server's key with the change carried over, the request and the answer read
// back, the row found through a hash of the users and redrawn the same way, the repaints held,
// the rows laid out once and the columns sized once. With nothing changed it compares and does
// nothing else. No server is reached: the server's answer is the same bytes each time. The two
// are run in pairs, alternating, and the median of the pairs' ratios is printed for each size,
// with the growth of each side's median time.
//
// Usage: keyringsave_bench [pairs] [sizes...]   (5 pairs; sizes 1000 10000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QVariant>

#include "folderkey3.pb.h"
#include "selectfolderkeyreply3.pb.h"
#include "updatefolderkeyreply3.pb.h"
#include "updatefolderkeyrequest3.pb.h"

#include "bench/barekeytrees.h"
#include "bench/benchapplication.h"
#include "bench/medians.h"
#include "client/keys/folderkeyringpanetreewidget.h"
#include "client/keys/folderkeyringview.h"
#include "client/keys/keyringkind.h"
#include "library/records/folderkeywriter.h"
#include "library/records/recordchanges.h"
#include "schema/securitydescriptorequality.h"

namespace {

constexpr int folderId = 12;
constexpr int searchBit = 6;
constexpr int baseRole = 256;
constexpr int editedRole = 257;
const QSize windowSize(640, 480);

// The answer of a save the server made.
std::string madeReply()
{
    yvex::data::UpdateFolderKeyReply reply;
    reply.set_return_code(1);
    return reply.SerializeAsString();
}

// The key a row value holds, read in place; valid while the value lives.
const yvex::data::FolderKey &inPlace(const QVariant &value)
{
    return *static_cast<const yvex::data::FolderKey *>(value.constData());
}

// The key with its search permission turned over.
yvex::data::FolderKey changed(yvex::data::FolderKey key)
{
    FolderKeyWriter writer(&key);
    writer.setPermission(searchBit, !FolderKeyReader(&key).hasPermission(searchBit));
    return key;
}

// A keyring window of the keys whose saves are answered at once; the server holds the keys as
// its reply (held) gives them.
class Keyring
{
public:
    Keyring(const std::vector<yvex::data::FolderKey> &keys, const std::string &held)
        : m_window(new FolderKeyringView(folderId, QStringLiteral("Reports")))
    {
        m_window->setHeldKeysRead([held] { return held; });
        m_window->pane()->addFolderKeys(keys);
        m_window->resize(windowSize);
        m_window->show();
        const std::string made = madeReply();
        QObject::connect(
            m_window, &AbstractViewWindow::deliverRequest, m_window,
            [this, made](common::Opcode major, common::Opcode minor, const std::string &request) {
                m_window->receiveReply(major, minor, request, 0, 0, made);
            });
        QCoreApplication::processEvents();
    }
    ~Keyring() { delete m_window; }
    Keyring(const Keyring &) = delete;
    Keyring &operator=(const Keyring &) = delete;

    // Every key changed, as the owner's clicks change it.
    void changeEveryKey()
    {
        const KeyringKind &kind = folderKeyringKind();
        for (QTreeWidgetItem *row : m_window->pane()->keyRows()) {
            QVariant edited = row->data(0, editedRole);
            kind.setBit(edited, KeyringKind::Field::Permission, searchBit,
                        !kind.bit(edited, KeyringKind::Field::Permission, searchBit));
            row->setData(0, editedRole, edited);
        }
        mustBe(true);
    }
    void mustBe(bool modified) const
    {
        if (m_window->isModified() != modified) {
            std::fprintf(stderr, "the keyring is%s modified\n", modified ? " not" : "");
            std::exit(1);
        }
    }
    double saveAll()
    {
        const double elapsed =
            bench::timedUntilIdle([this] { m_window->saveAllAction()->trigger(); });
        mustBe(false);
        return elapsed;
    }
    double revertAll()
    {
        const double elapsed =
            bench::timedUntilIdle([this] { m_window->revertAllAction()->trigger(); });
        mustBe(false);
        return elapsed;
    }

private:
    FolderKeyringView *m_window;
};

// The same rows in a bare tree, with a hash of their users.
class BareKeyring
{
    // Holds the tree's repaints and schedules its layout from the first redrawn row on; at the
    // end lets it repaint and sizes the columns, only when a row was redrawn.
    class RedrawBatch
    {
    public:
        explicit RedrawBatch(bench::BareTree &tree) : m_tree(tree) {}
        ~RedrawBatch()
        {
            if (!m_held)
                return;
            m_tree.setUpdatesEnabled(true);
            bench::sizeColumns(m_tree);
        }
        RedrawBatch(const RedrawBatch &) = delete;
        RedrawBatch &operator=(const RedrawBatch &) = delete;

        void hold()
        {
            if (m_held)
                return;
            m_held = true;
            m_tree.setUpdatesEnabled(false);
            m_tree.scheduleDelayedItemsLayout();
        }

    private:
        bench::BareTree &m_tree;
        bool m_held = false;
    };

    // Whether the edited key's rules differ from the saved key's, both read in place.
    static bool differs(const QVariant &edited, const QVariant &base)
    {
        return !(inPlace(edited).folder_key_security_descriptor() ==
                 inPlace(base).folder_key_security_descriptor());
    }

public:
    BareKeyring(const std::vector<yvex::data::FolderKey> &keys, const std::string &held)
        : m_made(madeReply()), m_held(held)
    {
        m_tree.setColumnCount(6);
        m_tree.setHeaderLabels({Linguist::tr("User"), Linguist::tr("Active"), Linguist::tr("Hours"),
                                Linguist::tr("Region"), Linguist::tr("Duration"),
                                Linguist::tr("Expiration")});
        m_tree.setAlternatingRowColors(true);
        QList<QTreeWidgetItem *> rows;
        for (const yvex::data::FolderKey &key : keys) {
            rows.append(m_rows.row(key));
            m_users.insert(key.folder_key_user().user_id(), rows.last());
        }
        bench::appendShowingLast(m_tree, rows);
        m_tree.resize(windowSize);
        m_tree.show();
        QCoreApplication::processEvents();
    }

    void changeEveryKey()
    {
        for (int index = 0; index < m_tree.topLevelItemCount(); ++index) {
            QTreeWidgetItem *row = m_tree.topLevelItem(index);
            row->setData(0, editedRole,
                         QVariant::fromValue(
                             changed(row->data(0, editedRole).value<yvex::data::FolderKey>())));
        }
    }

    // The server's keys read once, before the first changed key; each changed key sent onto the
    // server's, its answer read and its row redrawn; the rows laid out and the columns sized once.
    double saveAll()
    {
        return bench::timedUntilIdle([this] {
            RedrawBatch batch(m_tree);
            yvex::data::SelectFolderKeyReply held;
            QHash<int, const yvex::data::FolderKey *> heldByUser;
            bool read = false;
            for (int index = 0; index < m_tree.topLevelItemCount(); ++index) {
                const QTreeWidgetItem *row = m_tree.topLevelItem(index);
                const QVariant edited = row->data(0, editedRole);
                const QVariant base = row->data(0, baseRole);
                if (!differs(edited, base))
                    continue;
                if (!read) {
                    read = held.ParseFromString(m_held);
                    heldByUser.reserve(held.folder_key_size());
                    for (const yvex::data::FolderKey &key : held.folder_key())
                        heldByUser.insert(key.folder_key_user().user_id(), &key);
                }
                const yvex::data::FolderKey *server =
                    heldByUser.value(inPlace(edited).folder_key_user().user_id());
                if (server == nullptr)
                    continue;
                yvex::data::UpdateFolderKeyRequest request;
                *request.mutable_folder_key() = *server;
                recordchanges::apply(inPlace(base), inPlace(edited), *request.mutable_folder_key());
                const std::string bytes = request.SerializeAsString();
                yvex::data::UpdateFolderKeyRequest sent;
                yvex::data::UpdateFolderKeyReply reply;
                if (!sent.ParseFromString(bytes) || !reply.ParseFromString(m_made) ||
                    reply.return_code() == 0)
                    continue;
                if (QTreeWidgetItem *target =
                        m_users.value(sent.folder_key().folder_key_user().user_id())) {
                    batch.hold();
                    m_rows.fill(*target, sent.folder_key());
                }
            }
        });
    }

    // Each changed row redrawn from its saved key; the rows laid out and the columns sized once.
    double revertAll()
    {
        return bench::timedUntilIdle([this] {
            RedrawBatch batch(m_tree);
            for (int index = 0; index < m_tree.topLevelItemCount(); ++index) {
                QTreeWidgetItem *row = m_tree.topLevelItem(index);
                const QVariant base = row->data(0, baseRole);
                if (!differs(row->data(0, editedRole), base))
                    continue;
                batch.hold();
                m_rows.fill(*row, inPlace(base));
            }
        });
    }

private:
    const bench::BareKeyringRows m_rows;
    const std::string m_made;
    const std::string m_held;
    bench::BareTree m_tree;
    QHash<int, QTreeWidgetItem *> m_users;
};

struct Measure
{
    const char *what;
    bool changeFirst;
    double (Keyring::*subject)();
    double (BareKeyring::*yardstick)();
};

} // namespace

int main(int argc, char **argv)
{
    const bench::WindowsApplication application(argc, argv);
    const bench::Run run = bench::runArguments(argc, argv, {5, {1000, 10000}});
    const Measure measures[] = {
        {"save all, nothing changed", false, &Keyring::saveAll, &BareKeyring::saveAll},
        {"save all, every key changed", true, &Keyring::saveAll, &BareKeyring::saveAll},
        {"revert all, every key changed", true, &Keyring::revertAll, &BareKeyring::revertAll},
    };
    for (const Measure &measure : measures) {
        std::vector<bench::PairedFigures> figures;
        for (const int size : run.sizes) {
            const std::vector<yvex::data::FolderKey> keys = bench::folderKeys(size, folderId);
            const std::string held = bench::folderKeyringReply(keys);
            Keyring keyring(keys, held);
            BareKeyring bare(keys, held);
            const auto subject = [&] {
                if (measure.changeFirst)
                    keyring.changeEveryKey();
                return (keyring.*measure.subject)();
            };
            const auto yardstick = [&] {
                if (measure.changeFirst)
                    bare.changeEveryKey();
                return (bare.*measure.yardstick)();
            };
            // Each side once before the first pair: neither meets the first-use costs in a timed
            // run.
            subject();
            yardstick();
            figures.push_back(bench::alternatedPairs(
                run.pairs, std::string(measure.what) + ", " + std::to_string(size) + " keys",
                "window", "bare tree", subject, yardstick));
        }
        bench::printBySize(measure.what, "keys", "window", "bare tree", run.sizes, figures);
    }
    return 0;
}
