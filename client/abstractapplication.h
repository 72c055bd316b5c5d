#pragma once

#include <QApplication>

// The program's application object. Its one addition to QApplication: a standard exception that
// escapes an event handler (a slot run by a click, a timer, a key press...) is logged as a Qt
// warning, "std::length_error: <what>" or "std::exception: <what>", the event counts as not
// handled and the program goes on. Any other exception passes on to the main body.
class AbstractApplication : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AbstractApplication)

public:
    // The command line goes to Qt; the program defines no options of its own. argc must outlive
    // the object.
    AbstractApplication(int &argc, char **argv);
    ~AbstractApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;
};
