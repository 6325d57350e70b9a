#include "commandline.h"

#include "parseinteger.h"

#include <QCommandLineParser>

namespace {
CommandLine refuse(const QString& message)
{
    CommandLine result;
    result.exitCode = 2;
    result.output = QStringLiteral("pellumbra: ") + message + QLatin1Char('\n');
    return result;
}
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Desktop oscilloscope for a microcontroller's serial stream: two bytes per sample, the first "
                       "the 8-bit value, a rising trigger, 500 samples per sweep."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port to use, as typed into the port box: a COM number (3 means "
                                                 "COM3) or a device path such as /dev/ttyACM0."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption baud(QStringLiteral("baud"), QStringLiteral("Bit rate, as typed into the baud box."),
                                  QStringLiteral("RATE"));
    const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("Press Start once the window is shown."));
    parser.addOptions({help, version, port, baud, start});

    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));

    CommandLine result;
    if (parser.isSet(help) || parser.isSet(version)) {
        result.exitCode = 0;
        result.output = parser.isSet(help) ? parser.helpText()
                                           : QStringLiteral("pellumbra %1\n").arg(QStringLiteral(PELLUMBRA_VERSION));
        return result;
    }
    if (parser.isSet(port))
        result.options.port = parser.value(port);
    if (parser.isSet(baud)) {
        const QString rate = parser.value(baud);
        if (!textToInt(rate.toStdString()))
            return refuse(QStringLiteral("--baud: '%1' is not a whole number").arg(rate));
        result.options.baud = rate;
    }
    result.options.start = parser.isSet(start);
    return result;
}
