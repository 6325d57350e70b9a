#include "errorreporter.h"
#include "mainwindow.h"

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
    window.show();
    return QApplication::exec();
}
