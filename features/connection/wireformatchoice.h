#pragma once
// "Datenformat" (--format, --frame, --checksum): how the board lays its
// samples on the wire. "Paare" is the two-byte packets, as designed and as
// at start; "Ein Byte je Sample" sends one byte a sample, the channels in
// turn (as many as the window's). Either may carry a sync word before each
// frame and a check after it, so that a lost or damaged byte costs one
// frame: the frames dropped show in the status line and count as losses.
// The port reads the format from its next block on.
#include "base/wireformat.h"

#include <QObject>
#include <QString>

class ChoiceItems;
class QMenu;
class SerialPort;

class WireFormatChoice : public QObject {
    Q_OBJECT
    Q_PROPERTY(int format READ formatSetting WRITE setFormatSetting)
    Q_PROPERTY(QString frame READ frameSetting WRITE setFrameSetting)
    Q_PROPERTY(int checksum READ checksumSetting WRITE setChecksumSetting)
public:
    WireFormatChoice(QMenu& menu, SerialPort& port);

    const WireSettings& settings() const { return m_settings; }
    // The channels the window takes, which a frame of single bytes carries.
    void setChannels(int channels);
    int formatSetting() const { return int(m_settings.format); }
    // A format the window cannot take as it is is left alone.
    void setFormatSetting(int format);
    // The sync word in hex; empty: none.
    QString frameSetting() const;
    // Anything but a sync word in hex is left alone.
    void setFrameSetting(const QString& hex);
    int checksumSetting() const { return int(m_settings.checksum); }
    void setChecksumSetting(int checksum);

signals:
    void changed();

private:
    void apply(const WireSettings& settings);

    SerialPort& m_port;
    WireSettings m_settings;
    ChoiceItems* m_items;
};
