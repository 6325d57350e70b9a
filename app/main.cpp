#include "app/capturetools.h"
#include "app/commandline.h"
#include "app/displayaids.h"
#include "app/errorreporter.h"
#include "app/mainwindow.h"
#include "app/parentconsole.h"
#include "app/shutdownwatcher.h"
#include "app/timebasemenu.h"
#include "app/triggersettings.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

int main(int argc, char** argv)
{
    // The icon lives in the app library's resources, which a static library
    // does not register by itself.
    Q_INIT_RESOURCE(app);
    StartOptions options;
    {
        // --help, --version and refused options need no display.
        QCoreApplication parsing(argc, argv);
        const CommandLine line = parseCommandLine(QCoreApplication::arguments());
        if (line.exitCode) {
            attachParentConsole();
            std::fputs(line.output.toLocal8Bit().constData(), *line.exitCode == 0 ? stdout : stderr);
            return *line.exitCode;
        }
        options = line.options;
    }
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pellumbra.xpm")));
    // Qt's own dialogs (the file dialog, a text field's menu) in German, like
    // the window; in English where the translations are not installed.
    QTranslator qtGerman;
    if (qtGerman.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);
    ErrorReporter errors;
    MainWindow window(errors);
    ShutdownWatcher watcher(window, [&window] { window.endProgram(); });
    window.show();
    // Once the window is up, as the user would: the boxes first, then Start.
    QTimer::singleShot(0, &window, [&window, &options] {
        if (options.trigger)
            window.captureTools().setTriggerMode(*options.trigger);
        window.captureTools().setAutoRun(options.autoRun);
        window.captureTools().setSingleShot(options.singleShot);
        window.triggerSettings().setHysteresis(options.hysteresis);
        window.triggerSettings().setHoldoff(options.holdoff);
        TimeBaseMenu& timeBase = window.timeBaseMenu();
        timeBase.setLength(options.length);
        timeBase.setPreTrigger(options.preTrigger);
        timeBase.setRoll(options.roll);
        timeBase.setTimeAxis(options.timeAxis);
        if (options.sampleRate)
            timeBase.setSampleRate(options.sampleRate);
        window.displayAids().setLevelLine(options.levelLine);
        if (options.referenceVolts)
            window.displayAids().setReferenceVolts(*options.referenceVolts);
        if (options.port)
            window.enterPort(*options.port);
        if (options.baud)
            window.enterBaudRate(*options.baud);
        if (options.start)
            window.pressStart();
    });
    return QApplication::exec();
}
