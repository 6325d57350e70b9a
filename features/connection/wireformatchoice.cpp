/*
 * Keeps the wire settings (format, bits, channels, sync word and checksum) and passes them to the
 * port. Each setter changes a copy and gives it to apply(), which drops it if nothing differs or
 * the combination doesn't fit, and otherwise updates the port, the menu and the listeners in that
 * order. A refused change therefore leaves the former settings whole.
 */
#include "features/connection/wireformatchoice.h"

#include "acquisition/framestopairs.h"
#include "acquisition/serialport.h"
#include "features/shared/choiceitems.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {
// The most channels a format can carry: formats with a word size take up to MaxChannels, except
// pairs, which like formats without a word size stop at two.
int mostChannelsOf(WireFormat format)
{
    return WireFormats::wordBytes(format) > 0 && format != WireFormat::Pairs ? WireFormats::MaxChannels : 2;
}
}

WireFormatChoice::WireFormatChoice(QMenu& menu, SerialPort& port)
    : QObject(&menu),
      m_port(port),
      m_items(new ChoiceItems(this, [this](int format) { setFormatSetting(format); })),
      m_bitsItems(new ChoiceItems(this, [this](int bits) { setBitsSetting(bits); }))
{
    setObjectName(QStringLiteral("wireFormat"));
    QMenu* formats = menu.addMenu(tr("&Datenformat"));
    formats->setObjectName(QStringLiteral("wireFormatMenu"));
    m_items->add(*formats, tr("&Paare: Sample und Füllbyte"), int(WireFormat::Pairs), "pairsFormat");
    m_items->add(*formats, tr("&Ein Byte je Sample"), int(WireFormat::U8), "bytesFormat");
    m_items->add(*formats, tr("16-Bit-&Wörter, niederwertiges Byte zuerst"), int(WireFormat::U16le), "u16leFormat");
    m_items->add(*formats, tr("16-Bit-Wörter, &höherwertiges Byte zuerst"), int(WireFormat::U16be), "u16beFormat");
    m_items->add(*formats, tr("16-Bit-Wörter mit &Vorzeichen, niederwertiges Byte zuerst"), int(WireFormat::S16le),
        "s16leFormat");
    QAction* text = m_items->add(*formats, tr("&Textzeilen (Serial.print)"), int(WireFormat::Text), "textFormat");
    // The key the status line's hint names, at a sketch that prints its readings.
    text->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_T);
    m_items->add(*formats, tr("&Automatisch: Textzeilen oder Paare"), int(WireFormat::Auto), "autoFormat");
    formats->addSeparator();
    // A word's significant bits: its full scale, which spans the reference.
    for (const int bits : {10, 12, 16})
        m_bitItems.push_back(m_bitsItems->add(
            *formats, tr("%1 Bit je Wort").arg(bits), bits, QStringLiteral("bits%1").arg(bits).toUtf8().constData()));
    // Marks the default settings in the menu without sending them to the port or emitting
    // changed().
    showSettings();
}

void WireFormatChoice::showSettings()
{
    m_items->show(int(m_settings.format));
    m_bitsItems->show(m_settings.bits);
    // The bit choice applies to two-byte words only, so its items are greyed for other formats;
    // the chosen number stays stored.
    for (QAction* item : m_bitItems)
        item->setEnabled(WireFormats::wordBytes(m_settings.format) == 2);
}

void WireFormatChoice::apply(const WireSettings& settings)
{
    // The same settings again keep the frame under way.
    if (settings == m_settings || !FramesToPairs::fits(settings))
        return;
    m_settings = settings;
    // The port has the new settings before changed() goes out, so a listener that asks the port
    // meets the same state as here.
    m_port.setWireSettings(m_settings);
    showSettings();
    emit changed();
}

void WireFormatChoice::setChannels(int channels)
{
    // The count asked for is kept apart from the one in use. Asking for 4 gives 2 with pairs, and
    // a later change to 16-bit words brings the 4 back without asking again.
    m_askedChannels = channels;
    apply(withChannels(m_settings));
}

int WireFormatChoice::mostChannels() const
{
    return mostChannelsOf(m_settings.format);
}

WireSettings WireFormatChoice::withChannels(WireSettings settings) const
{
    settings.channels = std::min(m_askedChannels, mostChannelsOf(settings.format));
    return settings;
}

void WireFormatChoice::setFormatSetting(int format)
{
    WireSettings settings = m_settings;
    settings.format = WireFormat(format);
    // Must follow the new format, whose limit decides the count.
    settings = withChannels(settings);
    // A sync word and a check frame binary samples, which lines have none of.
    if (WireFormats::wordBytes(settings.format) == 0) {
        // Both are gone from the stored settings, so returning to a binary format starts without
        // them.
        settings.sync.clear();
        settings.checksum = Checksum::None;
    }
    apply(settings);
}

void WireFormatChoice::setBitsSetting(int bits)
{
    WireSettings settings = m_settings;
    settings.bits = bits;
    apply(settings);
}

QString WireFormatChoice::frameSetting() const
{
    QString hex;
    // Two digits for each byte, with a leading zero: the bytes 10 and 245 give "0AF5". Without the
    // padding, the byte boundaries would be lost.
    for (const std::uint8_t byte : m_settings.sync)
        hex += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

void WireFormatChoice::setFrameSetting(const QString& hex)
{
    // Empty text removes the sync word, while text that can't be read as hex changes nothing.
    WireSettings settings = m_settings;
    if (hex.isEmpty())
        settings.sync.clear();
    else if (const std::optional<std::vector<std::uint8_t>> sync = syncFromHex(hex.toStdString()))
        settings.sync = *sync;
    else
        return;
    apply(settings);
}

void WireFormatChoice::setChecksumSetting(int checksum)
{
    // Checked before the cast, so a number outside the enum never becomes a Checksum. The test
    // needs None to stay the lowest value and Crc16 the highest.
    if (checksum < int(Checksum::None) || checksum > int(Checksum::Crc16))
        return;
    WireSettings settings = m_settings;
    settings.checksum = Checksum(checksum);
    apply(settings);
}
