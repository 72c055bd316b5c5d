#pragma once

#include <string>

#include <QObject>

#include "library/common/abstractservicerouter.h"

// The service router VR: the first receiver of every reply (from the service connector) and of
// every request of a window or manager (from the executive connector). It turns security-relevant
// traffic into audit lines:
//
// - a reply whose request code is audited (log-on, log-off, the audited deletes, inserts, selects
//   and updates) gives the event (-32, audit kind, audit line) first, then the reply goes on
//   unchanged; the status pair does not matter, failures are audited too;
// - an audit report of an editor (requests -12 to -21: copy, export, paste, print) gives the event
//   (-32, audit kind, audit line) and goes no further: no manager and no server sees it.
//
// The audit kind of each code is fixed by the bus code tables; the line comes from the code's
// audit event class and is empty when the signed-in user's audit settings leave it out (the
// event is sent all the same). Everything else passes through unchanged.
class ServiceRouter : public AbstractServiceRouter
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServiceRouter)

public:
    explicit ServiceRouter(QObject *parent = nullptr);
    ~ServiceRouter() override;

public slots:
    void receiveReply(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                      const std::string &request = std::string(), common::Ercode majorErcode = 0,
                      common::Ercode minorErcode = 0,
                      const std::string &reply = std::string()) override;
    void receiveRequest(common::Opcode majorOpcode, common::Opcode minorOpcode = 1,
                        const std::string &request = std::string()) override;
};
