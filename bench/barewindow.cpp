// The yardsticks of the console start-up benchmark: a bare Qt Widgets program that shows one main
// window and says so on standard output once its event loop runs, then ends. With "--text" the
// window also has what any window showing text needs of Qt (a menu bar, a tool bar, a text pane
// and a status bar), so that the first font look-up is part of its start as it is of the console's.

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    if (argc == 2 && std::strcmp(argv[1], "--text") == 0) {
        window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Log On"));
        window.addToolBar(QStringLiteral("File"))->addAction(QStringLiteral("Log On"));
        window.setCentralWidget(new QTextEdit(&window));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    }
    window.show();
    QTimer::singleShot(0, [&window] {
        std::printf("shown %d\n", window.isVisible() ? 1 : 0);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return application.exec();
}
