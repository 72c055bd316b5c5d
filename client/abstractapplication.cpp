/*
 * Runs each event delivery inside a try block, so that a handler's standard exception ends here as
 * a log line instead of unwinding into Qt's event loop.
 */
#include "client/abstractapplication.h"

#include <exception>
#include <stdexcept>

#include <QString>

#include "library/common/trace.h"

AbstractApplication::AbstractApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    DORVANEL_TRACE();
}

AbstractApplication::~AbstractApplication()
{
    DORVANEL_TRACE();
}

bool AbstractApplication::notify(QObject *receiver, QEvent *event)
{
    DORVANEL_TRACE();
    // The cryptography's length errors derive from std::length_error and are named as such.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::length_error &error) {
        // This handler stands before the one for std::exception, its base class, which would
        // otherwise catch length errors first.
        qWarning(
            "%s",
            qPrintable(
                QStringLiteral("std::length_error: %1").arg(QString::fromLocal8Bit(error.what()))));
    } catch (const std::exception &error) {
        qWarning(
            "%s",
            qPrintable(
                QStringLiteral("std::exception: %1").arg(QString::fromLocal8Bit(error.what()))));
    }
    return false;
}
