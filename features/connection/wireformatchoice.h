#pragma once
// "Datenformat" (--format, --bits, --frame, --checksum): how the board lays
// its samples on the wire. "Paare" is the two-byte packets, as designed and
// as at start; "Ein Byte je Sample" sends one byte a sample, the channels in
// turn (as many as the window's); the 16-bit words do so with a word a
// sample, of which 10, 12 or 16 bits count (the span of the picture). Either
// may carry a sync word before each frame and a check after it, so that a lost or damaged byte costs one
// frame: the frames dropped show in the status line and count as losses.
// The port reads the format from its next block on.
#include "base/wireformat.h"

#include <QObject>
#include <QString>

#include <vector>

class ChoiceItems;
class QAction;
class QMenu;
class SerialPort;

class WireFormatChoice : public QObject {
    Q_OBJECT
    Q_PROPERTY(int format READ formatSetting WRITE setFormatSetting)
    Q_PROPERTY(QString frame READ frameSetting WRITE setFrameSetting)
    Q_PROPERTY(int checksum READ checksumSetting WRITE setChecksumSetting)
    Q_PROPERTY(int bits READ bitsSetting WRITE setBitsSetting)
public:
    WireFormatChoice(QMenu& menu, SerialPort& port);

    const WireSettings& settings() const { return m_settings; }
    // The channels the window takes, which a binary frame carries: as many
    // as mostChannels() allows, the rest kept for a format that holds them.
    void setChannels(int channels);
    // Pairs carry two, and so does a stream found to be pairs; text lines
    // bring their own; a binary frame holds up to WireFormats::MaxChannels.
    int mostChannels() const;
    int formatSetting() const { return int(m_settings.format); }
    // A format the window cannot take as it is is left alone.
    void setFormatSetting(int format);
    // The sync word in hex; empty: none.
    QString frameSetting() const;
    // Anything but a sync word in hex is left alone.
    void setFrameSetting(const QString& hex);
    int bitsSetting() const { return m_settings.bits; }
    // Bits other than 10, 12 or 16 are left alone.
    void setBitsSetting(int bits);
    int checksumSetting() const { return int(m_settings.checksum); }
    void setChecksumSetting(int checksum);

signals:
    void changed();

private:
    void apply(const WireSettings& settings);
    // The chosen items checked; the bits only for words.
    void showSettings();

    // settings with the channels asked for, as many as its format holds.
    WireSettings withChannels(WireSettings settings) const;

    SerialPort& m_port;
    WireSettings m_settings;
    int m_askedChannels = 1;
    ChoiceItems* m_items;
    ChoiceItems* m_bitsItems;
    std::vector<QAction*> m_bitItems;
};
