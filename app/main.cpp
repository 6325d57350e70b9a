#include "app/commandline.h"
#include "app/errorreporter.h"
#include "app/mainwindow.h"
#include "app/parentconsole.h"
#include "app/settingsmemory.h"
#include "app/shutdownwatcher.h"
#include "app/translations.h"
#include "app/windowoptions.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    // The icon lives in the app library's resources, which a static library
    // does not register by itself.
    Q_INIT_RESOURCE(app);
    StartOptions options;
    std::optional<QPoint> place;
    std::optional<QSize> size;
    {
        // --help, --version and refused options need no display.
        QCoreApplication parsing(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        CommandLine line = parseCommandLine(arguments);
        if (line.exitCode) {
            attachParentConsole();
            std::fputs(line.output.toLocal8Bit().constData(), *line.exitCode == 0 ? stdout : stderr);
            return *line.exitCode;
        }
        QString problem;
        const std::unique_ptr<QSettings> store = systemSettings(problem);
        StoredSettings stored;
        if (store)
            stored = readSettings(*store);
        else
            stored.problem = problem;
        QString warning;
        line = withStoredSettings(arguments, line, stored, warning);
        if (!warning.isEmpty()) {
            attachParentConsole();
            std::fputs(warning.toLocal8Bit().constData(), stderr);
        } else if (line.options.isOn("remember")) {
            place = stored.place;
            size = stored.size;
        }
        options = line.options;
    }
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pellumbra.xpm")));
    const Translations translations(options.english);
    ErrorReporter errors;
    MainWindow window(errors);
    ShutdownWatcher watcher(window, [&window] { window.endProgram(); });
    if (place)
        window.move(*place); // showing keeps it on the screen
    window.show();
    // Once the window is up, as the user would: the boxes first, then Start.
    QTimer::singleShot(0, &window, [&window, &options, &size] {
        applyOptions(window, options);
        if (size && options.isOn("resizable"))
            window.resize(*size);
    });
    const int status = QApplication::exec();
    // A clean end: the settings are kept for the next start, or forgotten.
    QString problem;
    const std::unique_ptr<QSettings> store = systemSettings(problem);
    const StartOptions kept = optionsOf(window);
    const QString warning
        = keepSettings(store.get(), problem, kept.isOn("remember"), kept, window.pos(), window.size());
    if (!warning.isEmpty()) {
        attachParentConsole();
        std::fputs(warning.toLocal8Bit().constData(), stderr);
    }
    return status;
}
