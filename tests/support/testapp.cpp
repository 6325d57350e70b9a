#include "testapp.h"

#include "errorreporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <dirent.h>
#include <gtest/gtest.h>

namespace {
std::vector<RecordedBox>& boxes()
{
    static std::vector<RecordedBox> recorded;
    return recorded;
}

const ErrorReporter* reporter = nullptr;
}

const ErrorReporter& testErrors()
{
    return *reporter;
}

std::vector<RecordedBox> takeErrorBoxes()
{
    std::vector<RecordedBox> taken;
    taken.swap(boxes());
    return taken;
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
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
int main(int argc
, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication qapp(argc, argv);
    ErrorReporter errors;
    errors.setErrorBox(
        [](const QString& title, const QString& text, const QString& hint) { boxes().push_back({title, text, hint}); });
    reporter = &errors;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
