#include "errorreporter.h"
#include "mainwindow.h"
#include "shutdownwatcher.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // The icon lives in the app library's resources, which a static library
    // does not register by itself.
    Q_INIT_RESOURCE(app);
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pellumbra.xpm")));
    ErrorReporter errors;
    MainWindow window(errors);
    ShutdownWatcher watcher(window, [&window] { window.endProgram(); });
    window.show();
    return QApplication::exec();
}
