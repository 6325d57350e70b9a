#pragma once
// A file dropped on the window is played back: the window takes a drag of
// one local file, and hands its path on once the drop has ended.
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

class FileDrop : public QObject {
    Q_OBJECT
public:
    // play runs with the dropped file's path.
    FileDrop(QWidget& window, std::function<void(const QString&)> play);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> m_play;
};
