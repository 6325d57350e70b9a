/*
 * Keeps the found serial devices in the port box behind its fixed items. A device change starts
 * the m_settle timer, whose timeout runs update(): it enumerates, has portEntries sort the ports
 * and drop duplicates, rebuilds the rows after the fixed ones and emits updated(). The constructor
 * runs the same update() once, so the box is filled from the start. m_ports keeps the enumeration
 * as it came, unsorted and with duplicates.
 */
#include "app/portlist.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>

#include <algorithm>

namespace {
QString hex4(quint16 id)
{
    // Pads with zeros to four hex digits: 0x43 becomes "0043".
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

QString toolTipOf(const PortInfo& port)
{
    QStringList lines;
    auto add = [&lines](const char* label, const QString& value) {
        if (!value.isEmpty())
            lines << QCoreApplication::translate("PortList", label) + QStringLiteral(": ") + value;
    };
    add(QT_TRANSLATE_NOOP("PortList", "Beschreibung"), port.description);
    add(QT_TRANSLATE_NOOP("PortList", "Hersteller"), port.manufacturer);
    add(QT_TRANSLATE_NOOP("PortList", "Seriennummer"), port.serialNumber);
    if (port.vendorId && port.productId)
        add("USB", hex4(*port.vendorId) + QLatin1Char(':') + hex4(*port.productId));
    add(QT_TRANSLATE_NOOP("PortList", "Fester Name"), port.stableName);
    // With nothing known of the port, the path itself serves as the tooltip.
    return lines.isEmpty() ? port.path : lines.join(QLatin1Char('\n'));
}

// COM3 before COM10, /dev/ttyUSB2 before /dev/ttyUSB10: runs of digits compare as numbers.
bool naturalLess(const QString& a, const QString& b)
{
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const int startA = i, startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            const QString numberA = a.mid(startA, i - startA), numberB = b.mid(startB, j - startB);
            // The longer run is the larger number, so COM3 precedes COM10 (one digit against two)
            // without a conversion that could overflow. Leading zeros count as length: COM3
            // precedes COM03.
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // One text has ended and all before was equal, so the shorter comes first. Equal texts give
    // false, as sorting requires.
    return a.size() - i < b.size() - j;
}
}

std::vector<PortEntry> portEntries(std::vector<PortInfo> ports)
{
    std::stable_sort(
        ports.begin(), ports.end(), [](const PortInfo& a, const PortInfo& b) { return naturalLess(a.path, b.path); });
    std::vector<PortEntry> entries;
    // Sorting has made equal paths neighbours, so comparing with the last entry is enough. The
    // sort is stable: the port enumerated first supplies the tooltip.
    for (const PortInfo& port : ports)
        if (!port.path.isEmpty() && (entries.empty() || entries.back().text != port.path))
            entries.push_back({port.path, toolTipOf(port)});
    return entries;
}

PortList::PortList(QComboBox& portBox, int fixed, Enumerate enumerator, const QString& deviceFolder)
    : QObject(&portBox),
      m_box(portBox),
      m_fixedItems(fixed),
      m_enumerate(std::move(enumerator)),
      m_watcher(
          deviceFolder, [this] { m_settle.start(); }, this)
{
    // Each start() begins the 200 ms anew, so a burst of changes leads to one enumeration after
    // the last of them.
    m_settle.setSingleShot(true);
    m_settle.setInterval(200);
    connect(&m_settle, &QTimer::timeout, this, &PortList::update);
    update();
}

void PortList::update()
{
    m_ports = m_enumerate();
    const std::vector<PortEntry> entries = portEntries(m_ports);
    // The text is the user's: typed, chosen, or a device that has just gone.
    const QString text = m_box.currentText();
    // Rebuilding the rows would otherwise look like the user choosing ports. Only the box is
    // silenced; updated() still goes out.
    const QSignalBlocker quiet(m_box);
    // Removes from the end, so the fixed items keep their indexes.
    while (m_box.count() > m_fixedItems)
        m_box.removeItem(m_box.count() - 1);
    int widest = 0;
    const QFontMetrics metrics(m_box.view()->font());
    for (int i = 0; i < m_box.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_box.itemText(i)));
    for (const PortEntry& entry : entries) {
        m_box.addItem(entry.text);
        const int i = m_box.count() - 1;
        m_box.setItemData(i, entry.toolTip, Qt::ToolTipRole);
        // Found rows take the size hint of the first item, so they match it in height.
        m_box.setItemData(i, m_box.itemData(0, Qt::SizeHintRole), Qt::SizeHintRole);
        widest = std::max(widest, metrics.horizontalAdvance(entry.text));
    }
    // An index of -1, for text not in the list, clears the edit field, so the text must be put
    // back after this and not before.
    m_box.setCurrentIndex(m_box.findText(text));
    m_box.setEditText(text);
    // The list drops down as wide as its longest entry; the box keeps its width.
    m_box.view()->setMinimumWidth(widest + 2 * m_box.view()->frameWidth() + 24);
    emit updated();
}
