#include "app/windowoptions.h"

#include "app/mainwindow.h"
#include "app/settingsmemory.h"
#include "features/analysis/autosetitem.h"
#include "features/analysis/fftwindow.h"
#include "features/analysis/measurementswindow.h"
#include "features/channels/channels.h"
#include "features/channels/mathtrace.h"
#include "features/channels/xymode.h"
#include "features/connection/reconnect.h"
#include "features/connection/stophold.h"
#include "features/presentation/capturetools.h"
#include "features/presentation/darkscheme.h"
#include "features/presentation/freesize.h"
#include "features/presentation/languagemenu.h"
#include "features/presentation/readoutpicture.h"
#include "features/presentation/rememberitem.h"
#include "features/reading/cursors.h"
#include "features/reading/displayaids.h"
#include "features/reading/persistence.h"
#include "features/reading/zoomframe.h"
#include "features/recording/historybrowser.h"
#include "features/recording/playback.h"
#include "features/remote/remotecontrol.h"
#include "features/trigger/timebase.h"
#include "features/trigger/timebasemenu.h"
#include "features/trigger/triggersettings.h"
#include "scope/fullscale.h"

#include <cmath>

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
    options.remember = window.rememberItem().remembers();
    options.reconnect = window.reconnect().isOn();
    options.reconnectByName = window.reconnect().trustsName();
    options.resizable = window.freeSize().isOn();
    options.measurements = window.measurements().isOpen();
    options.spectrum = window.spectrum().isOpen();
    options.zoomFrame = window.zoomFrame().isOn();
    options.cursorEdges = window.cursors().onEdges();
    options.pictureReadouts = window.readoutPicture().isOn();
    if (window.cursors().levelsOn())
        options.levelCursors = std::make_pair(
            int(std::lround(window.cursors().levels()[0])), int(std::lround(window.cursors().levels()[1])));
    options.stopKeepsPort = window.stopHold().isOn();
    options.dark = window.darkScheme().isOn();
    options.english = window.languageMenu().isEnglish();
    options.channels = window.channels().twoChannels() ? 2 : 1;
    options.triggerOnB = window.channels().triggerSource() == Channel::B;
    options.hideA = !window.channels().isShown(Channel::A);
    options.hideB = !window.channels().isShown(Channel::B);
    options.referenceVoltsB = window.channels().referenceVoltsB();
    options.xy = window.xyMode().isOn();
    options.math = window.mathTrace().operation();
    options.history = int(window.historyBrowser().history().count());
    options.persistence = window.persistence().depth();
    if (window.cursors().isOn())
        options.cursors = std::make_pair(
            int(std::lround(window.cursors().positions()[0])), int(std::lround(window.cursors().positions()[1])));
    return options;
}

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
    if (options.sampleRate)
        timeBase.setSampleRate(options.sampleRate);
    window.displayAids().setLevelLine(options.levelLine);
    if (options.referenceVolts)
        window.displayAids().setReferenceVolts(*options.referenceVolts);
    window.rememberItem().setRemember(options.remember);
    window.reconnect().setOn(options.reconnect);
    window.reconnect().setTrustName(options.reconnectByName);
    window.freeSize().setOn(options.resizable);
    window.measurements().setOpen(options.measurements);
    window.spectrum().setOpen(options.spectrum);
    window.zoomFrame().setOn(options.zoomFrame);
    window.cursors().setOnEdges(options.cursorEdges);
    window.readoutPicture().setOn(options.pictureReadouts);
    if (options.levelCursors) {
        window.cursors().setLevelsOn(true);
        window.cursors().setLevels(options.levelCursors->first, options.levelCursors->second);
    }
    window.stopHold().setOn(options.stopKeepsPort);
    window.darkScheme().setOn(options.dark);
    window.languageMenu().setEnglish(options.english);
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
