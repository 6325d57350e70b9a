#pragma once
// What a serial error means for the user and what to do about it, in German,
// for the error box's second part. The box's first line stays the error's own.
#include "acquisition/serialerror.h"

#include <QString>

// Empty when there is nothing useful to add.
QString serialErrorHint(const SerialError& error);

// The platform's words in the hints: how a device is named, and where a
// USB serial adapter shows up.
QString platformNameExamples();
QString platformAdapterPlaces();
