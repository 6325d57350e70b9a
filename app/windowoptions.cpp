/*
 * Copies a window's settings into a StartOptions and plays such a set back into a window.
 * optionsOf reads from the sweep engine, the time base, the window's boxes and the feature
 * objects; applyOptions hands the values to the setters of those features. The two mirror each
 * other, so a new setting needs a line in both to survive the round trip. Neither keeps state of
 * its own: everything lives in the window or in the options passed.
 */
#include "app/windowoptions.h"

#include "app/freesize.h"
#include "app/mainwindow.h"
#include "app/reconnect.h"
#include "app/settingsmemory.h"
#include "features/autosetitem.h"
#include "features/capturetools.h"
#include "features/channels.h"
#include "features/cursors.h"
#include "features/darkscheme.h"
#include "features/displayaids.h"
#include "features/fftwindow.h"
#include "features/historybrowser.h"
#include "features/languagemenu.h"
#include "features/mathtrace.h"
#include "features/measurementswindow.h"
#include "features/persistence.h"
#include "features/playback.h"
#include "features/readoutpicture.h"
#include "features/remotecontrol.h"
#include "features/stophold.h"
#include "features/timebase.h"
#include "features/timebasemenu.h"
#include "features/triggersettings.h"
#include "features/xymode.h"
#include "features/zoomframe.h"
#include "scope/fullscale.h"

#include <cmath>

// Fills only what describes the window's present state. The one-time actions that applyOptions
// also knows (record, references, scpiPort, replay, start, autoSet), along with scpiListen and
// replayFastest, keep the values a fresh StartOptions has.
StartOptions optionsOf(MainWindow& window)
{
    const SweepEngine& engine = window.sweepEngine();
    const TimeBase& timeBase = window.timeBaseMenu().timeBase();
    StartOptions options;
    options.port = window.portText();
    options.baud = window.baudText();
    options.level = window.triggerLevel();
    options.trigger = engine.triggerMode();
    options.autoRun = engine.autoRun();
    options.singleShot = engine.singleShot();
    options.hysteresis = engine.hysteresis();
    options.holdoff = engine.holdoff();
    options.length = engine.length();
    options.preTrigger = engine.preTrigger();
    options.roll = engine.roll();
    options.timeAxis = timeBase.timeAxis();
    options.sampleRate = timeBase.boardRate();
    options.levelLine = window.displayAids().levelLine();
    options.referenceVolts = window.displayAids().referenceVolts();
    options.remember = window.settingsMemory().remembers();
    options.reconnect = window.reconnect().isOn();
    options.reconnectByName = window.reconnect().trustsName();
    options.resizable = window.freeSize().isOn();
    options.measurements = window.measurements().isOpen();
    options.spectrum = window.spectrum().isOpen();
    options.zoomFrame = window.zoomFrame().isOn();
    options.cursorEdges = window.cursors().onEdges();
    options.pictureReadouts = window.readoutPicture().isOn();
    // Being present is itself the "on" flag, so levels of switched-off cursors are not kept.
    // lround goes to the nearest whole number, halves away from zero: 127.5 is stored as 128.
    if (window.cursors().levelsOn())
        options.levelCursors = std::make_pair(
            int(std::lround(window.cursors().levels()[0])), int(std::lround(window.cursors().levels()[1])));
    options.stopKeepsPort = window.stopHold().isOn();
    options.dark = window.darkScheme().isOn();
    options.english = window.languageMenu().isEnglish();
    options.channels = window.channels().twoChannels() ? 2 : 1;
    options.triggerOnB = window.channels().triggerSource() == Channel::B;
    // Stored inverted, as hidden rather than shown; applyOptions negates it again.
    options.hideA = !window.channels().isShown(Channel::A);
    options.hideB = !window.channels().isShown(Channel::B);
    options.referenceVoltsB = window.channels().referenceVoltsB();
    options.xy = window.xyMode().isOn();
    options.math = window.mathTrace().operation();
    options.history = int(window.historyBrowser().history().count());
    options.persistence = window.persistence().depth();
    // Same scheme as the level cursors: no pair means the cursors are off, and positions are
    // rounded to whole numbers.
    if (window.cursors().isOn())
        options.cursors = std::make_pair(
            int(std::lround(window.cursors().positions()[0])), int(std::lround(window.cursors().positions()[1])));
    return options;
}

// Plain values are set every time, while optional ones that are absent leave the window as it is.
// Actions that can start data flowing stand near the end, after the settings they depend on.
void applyOptions(MainWindow& window, const StartOptions& options)
{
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
    // A rate of zero counts as not given, and the time base then keeps its own.
    if (options.sampleRate)
        timeBase.setSampleRate(options.sampleRate);
    window.displayAids().setLevelLine(options.levelLine);
    if (options.referenceVolts)
        window.displayAids().setReferenceVolts(*options.referenceVolts);
    window.settingsMemory().setRemember(options.remember);
    window.reconnect().setOn(options.reconnect);
    window.reconnect().setTrustName(options.reconnectByName);
    window.freeSize().setOn(options.resizable);
    window.measurements().setOpen(options.measurements);
    window.spectrum().setOpen(options.spectrum);
    window.zoomFrame().setOn(options.zoomFrame);
    window.cursors().setOnEdges(options.cursorEdges);
    window.readoutPicture().setOn(options.pictureReadouts);
    // Absent cursors are not switched off here. When present they are switched on first, so the
    // given levels are the last thing written.
    if (options.levelCursors) {
        window.cursors().setLevelsOn(true);
        window.cursors().setLevels(options.levelCursors->first, options.levelCursors->second);
    }
    window.stopHold().setOn(options.stopKeepsPort);
    window.darkScheme().setOn(options.dark);
    window.languageMenu().setEnglish(options.english);
    // Only 2 selects two channels; any other number means one.
    window.channels().setTwoChannels(options.channels == 2);
    window.channels().setTriggerSource(options.triggerOnB ? Channel::B : Channel::A);
    window.channels().setShown(Channel::A, !options.hideA);
    window.channels().setShown(Channel::B, !options.hideB);
    window.channels().setReferenceVoltsB(options.referenceVoltsB);
    window.xyMode().setOn(options.xy);
    window.mathTrace().setOperation(options.math);
    window.historyBrowser().setCount(std::size_t(options.history));
    window.persistence().setDepth(options.persistence);
    window.playback().setFastest(options.replayFastest);
    if (options.cursors) {
        window.cursors().setOn(true);
        window.cursors().setPositions(options.cursors->first, options.cursors->second);
    }
    // An absent level, port or baud rate leaves its box untouched.
    if (options.level)
        window.enterTriggerLevel(*options.level);
    if (options.port)
        window.enterPort(*options.port);
    if (options.baud)
        window.enterBaudRate(*options.baud);
    // Comes ahead of replay and Start, so recording is requested before either is.
    if (options.record)
        window.recordTo(*options.record);
    for (const QString& reference : options.references)
        window.loadReference(reference);
    // Port and address are set before switching on. Without a port, scpiListen has no effect; with
    // an empty scpiListen, the address stays as it was.
    if (options.scpiPort) {
        window.remoteControl().setPort(*options.scpiPort);
        if (!options.scpiListen.isEmpty())
            window.remoteControl().setAddress(options.scpiListen);
        window.remoteControl().setOn(true);
    }
    // Replay wins: if both replay and start are given, Start is not pressed.
    if (options.replay)
        window.replay(*options.replay);
    else if (options.start)
        window.pressStart();
    if (options.autoSet)
        window.autoSet().runSoon();
}
