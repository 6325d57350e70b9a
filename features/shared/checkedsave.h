#pragma once
// The one way Pellumbra writes a file: through a QSaveFile, checked at every
// step, so that a failure leaves no new file and an old one untouched.
#include <QString>

#include <functional>

class QIODevice;

// Writes path with write(), which returns false on a failure of its own.
// Throws Exception naming path and the reason when anything fails.
void saveChecked(const QString& path, const std::function<bool(QIODevice& file)>& write);
