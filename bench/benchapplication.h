#pragma once

// The Qt application of a benchmark that shows the program's windows: offscreen unless a platform
// is chosen, the settings the windows keep (their geometry) in a scratch place that goes with it,
// the record types that travel in signals and item data registered, and the compiled-in
// resources; and the time a piece of work takes in it until its events are done.
//
//     int main(int argc, char **argv)
//     {
//         bench::WindowsApplication application(argc, argv);
//         ...

#include <chrono>
#include <functional>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/medians.h"
#include "client/resources/resources.h"
#include "schema/recordmetatypes.h"

namespace bench {

class WindowsApplication final
{
public:
    WindowsApplication(int &argc, char **argv) : m_application(argc, argv)
    {
        schema::registerRecordMetaTypes();
        resources::registerResources();
    }
    WindowsApplication(const WindowsApplication &) = delete;
    WindowsApplication &operator=(const WindowsApplication &) = delete;

private:
    // Set before the application is made.
    struct Environment
    {
        explicit Environment(const QTemporaryDir &settings)
        {
            qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    };

    QTemporaryDir m_settings;
    Environment m_environment{m_settings};
    QApplication m_application;
};

// While it lives, a box that a road opens (a refusal said, say) is answered as it comes: its loop
// keeps the ticks of the measure running.
class BoxesAnswered final
{
public:
    BoxesAnswered()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};

// The seconds a piece of work takes until the events it queued are done.
inline double timedUntilIdle(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    QCoreApplication::processEvents();
    return secondsSince(start);
}

} // namespace bench
