// The yardstick of the console start-up benchmark: a bare Qt Widgets program that shows one main
// window and says so on standard output once its event loop runs, then ends.

#include <cstdio>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, [&window] {
        std::printf("shown %d\n", window.isVisible() ? 1 : 0);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return application.exec();
}
