/*
 * Sets up SetAttributeWizard for choosing a revision. The page leaves the choice in wizard fields;
 * current() and sysStart() read them for the Look's callbacks and for the getters, so Finish and
 * the result rest on the same values.
 */
#include "client/keys/setrevisionwizard.h"

#include <QCoreApplication>
#include <QDateTime>

#include "client/keys/selectrevisionwizardpage.h"
#include "library/common/trace.h"
#include "library/services/helpers.h"

namespace {

bool current(const QWizard &wizard)
{
    return wizard.field(QStringLiteral("currentRevision")).toBool();
}

QString sysStart(const QWizard &wizard)
{
    return wizard.field(QStringLiteral("revisionSysStart")).toString();
}

// A function rather than a constant, because the page factory has to capture the documentId of
// this wizard. It is captured by value, so it stays valid after the constructor's argument is
// gone.
SetAttributeWizard::Look look(std::int32_t documentId)
{
    return {
        "SetRevision",
        QStringLiteral(":icons/32x32/document_empty_clock_back.png"),
        "SetRevisionIntroductionWizardPageText",
        true,
        [documentId](QWizard *wizard) { return new SelectRevisionWizardPage(wizard, documentId); },
        [](const QWizard &wizard, const char *context, const QString &, const QString &) {
            if (current(wizard))
                return QCoreApplication::translate(context, "CurrentRevision");
            // Reached for an earlier revision alone. The field's text is parsed as local time and
            // written out again in a fixed pattern, such as 2024-03-05 14:07:09.
            const QDateTime start = parseDateTime(
                wizard.field(QStringLiteral("revisionDateTime")).toString().toStdString(),
                Qt::LocalTime);
            return QCoreApplication::translate(context, "PreviousRevision")
                .arg(start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        },
        [](const QWizard &wizard) { return current(wizard) || !sysStart(wizard).isEmpty(); },
    };
}

} // namespace

SetRevisionWizard::SetRevisionWizard(const QString &objectName, const QString &userName,
                                     QWidget *parent, std::int32_t documentId)
    : SetAttributeWizard(objectName, userName, parent, look(documentId))
{
    DORVANEL_TRACE();
}

SetRevisionWizard::~SetRevisionWizard()
{
    DORVANEL_TRACE();
}

bool SetRevisionWizard::currentRevision() const
{
    return current(*this);
}

std::string SetRevisionWizard::revisionSysStart() const
{
    return sysStart(*this).toStdString();
}
