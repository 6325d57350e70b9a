#include "app/windowoptions.h"

#include "app/mainwindow.h"
#include "app/settingsmemory.h"
#include "features/analysis/autosetitem.h"
#include "features/channels/channels.h"
#include "features/channels/mathtrace.h"
#include "features/connection/reconnect.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/languagemenu.h"
#include "features/reading/cursors.h"
#include "features/reading/displayaids.h"
#include "features/reading/persistence.h"
#include "features/recording/historybrowser.h"
#include "features/recording/playback.h"
#include "features/remote/remotecontrol.h"
#include "features/trigger/timebase.h"
#include "features/trigger/timebasemenu.h"
#include "features/trigger/triggersettings.h"
#include "scope/fullscale.h"

#include <QAction>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {
// The on/off item that holds flag in window; none for a flag the window
// reads itself.
QAction* itemOf(MainWindow& window, const FlagOption& flag)
{
    if (!flag.item)
        return nullptr;
    auto* item = window.findChild<QAction*>(QLatin1String(flag.item));
    if (!item)
        throw std::logic_error(std::string("no item ") + flag.item + " for --" + flag.name);
    return item;
}
}

StartOptions optionsOf(MainWindow& window)
{
    const SweepEngine& engine = window.sweepEngine();
    const TimeBase& timeBase = window.timeBaseMenu().timeBase();
    StartOptions options;
    options.port = window.portText();
    options.baud = window.baudText();
    options.level = window.triggerLevel();
    options.trigger = engine.triggerMode();
    options.hysteresis = engine.hysteresis();
    options.holdoff = engine.holdoff();
    options.length = engine.length();
    options.preTrigger = engine.preTrigger();
    options.sampleRate = timeBase.boardRate();
    options.referenceVolts = window.displayAids().referenceVolts();
    options.reconnect = window.reconnect().isOn();
    options.reconnectByName = window.reconnect().trustsName();
    if (window.cursors().levelsOn())
        options.levelCursors = std::make_pair(
            int(std::lround(window.cursors().levels()[0])), int(std::lround(window.cursors().levels()[1])));
    options.english = window.languageMenu().isEnglish();
    options.channels = window.channels().twoChannels() ? 2 : 1;
    options.triggerOnB = window.channels().triggerSource() == Channel::B;
    options.referenceVoltsB = window.channels().referenceVoltsB();
    options.math = window.mathTrace().operation();
    options.history = int(window.historyBrowser().history().count());
    options.persistence = window.persistence().depth();
    if (window.cursors().isOn())
        options.cursors = std::make_pair(
            int(std::lround(window.cursors().positions()[0])), int(std::lround(window.cursors().positions()[1])));
    for (const FlagOption& flag : flagOptions())
        if (const QAction* item = itemOf(window, flag))
            options.*flag.field = item->isChecked() != flag.shownOff;
    return options;
}

void applyOptions(MainWindow& window, const StartOptions& options)
{
    if (options.trigger)
        window.captureTools().setTriggerMode(*options.trigger);
    window.triggerSettings().setHysteresis(options.hysteresis);
    window.triggerSettings().setHoldoff(options.holdoff);
    TimeBaseMenu& timeBase = window.timeBaseMenu();
    timeBase.setLength(options.length);
    timeBase.setPreTrigger(options.preTrigger);
    if (options.sampleRate)
        timeBase.setSampleRate(options.sampleRate);
    if (options.referenceVolts)
        window.displayAids().setReferenceVolts(*options.referenceVolts);
    window.reconnect().setOn(options.reconnect);
    window.reconnect().setTrustName(options.reconnectByName);
    if (options.levelCursors) {
        window.cursors().setLevelsOn(true);
        window.cursors().setLevels(options.levelCursors->first, options.levelCursors->second);
    }
    window.languageMenu().setEnglish(options.english);
    window.channels().setTwoChannels(options.channels == 2);
    window.channels().setTriggerSource(options.triggerOnB ? Channel::B : Channel::A);
    window.channels().setReferenceVoltsB(options.referenceVoltsB);
    window.mathTrace().setOperation(options.math);
    window.historyBrowser().setCount(std::size_t(options.history));
    window.persistence().setDepth(options.persistence);
    window.playback().setFastest(options.replayFastest);
    // After the channels: XY takes two, and only two channels can hide one.
    for (const FlagOption& flag : flagOptions())
        if (QAction* item = itemOf(window, flag))
            item->setChecked(options.*flag.field != flag.shownOff);
    if (options.cursors) {
        window.cursors().setOn(true);
        window.cursors().setPositions(options.cursors->first, options.cursors->second);
    }
    if (options.level)
        window.enterTriggerLevel(*options.level);
    if (options.port)
        window.enterPort(*options.port);
    if (options.baud)
        window.enterBaudRate(*options.baud);
    if (options.record)
        window.recordTo(*options.record);
    for (const QString& reference : options.references)
        window.loadReference(reference);
    if (options.scpiPort) {
        window.remoteControl().setPort(*options.scpiPort);
        if (!options.scpiListen.isEmpty())
            window.remoteControl().setAddress(options.scpiListen);
        window.remoteControl().setOn(true);
    }
    if (options.replay)
        window.replay(*options.replay);
    else if (options.start)
        window.pressStart();
    if (options.autoSet)
        window.autoSet().runSoon();
}
