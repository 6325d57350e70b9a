#pragma once
// "Einstellungen merken": whether the window's settings are kept for the
// next start; the window reads it at the end and keeps or forgets them.
#include <QObject>

class QAction;
class QMenu;

class RememberItem : public QObject {
    Q_OBJECT
public:
    explicit RememberItem(QMenu& menu);

    bool remembers() const;
    void setRemember(bool on);

private:
    QAction* m_remember;
};
