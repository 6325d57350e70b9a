/*
 * Runs the event loop for tests, either polling a condition or for a set time, and collects
 * handler errors in one process-wide list that takeRecordedErrors() empties. Pumping needs an
 * existing QCoreApplication.
 */
#include "tests/support/testapp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <dirent.h>

namespace {
std::vector<RecordedError>& recorded()
{
    static std::vector<RecordedError> errors;
    return errors;
}
}

ErrorSink recordingSink()
{
    return [](const std::exception& error) { recorded().push_back({QString::fromUtf8(error.what())}); };
}

std::vector<RecordedError> takeRecordedErrors()
{
    std::vector<RecordedError> taken;
    taken.swap(recorded());
    return taken;
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    // A condition that already holds returns without handling events. The limit is checked between
    // calls of done(), so a slow one can overrun it.
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() leaves deleteLater() objects alone, so their deletion is sent
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::usleep(200);
    }
    return true;
}

void pumpFor(std::chrono::milliseconds time)
{
    // A real event loop: it sleeps while nothing happens, so what it costs in
    // CPU is what the program spends.
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {
int entriesIn(const char* directory)
{
    // Counts every entry, "." and ".." included; a directory that cannot be opened gives 0.
    int count = 0;
    if (DIR* d = ::opendir(directory)) {
        while (::readdir(d))
            ++count;
        ::closedir(d);
    }
    return count;
}
}

int openDescriptorCount()
{
    return entriesIn("/proc/self/fd");
}

int threadCount()
{
    return entriesIn("/proc/self/task");
}
