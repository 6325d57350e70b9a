#pragma once
// The signal generator's stream: packets of one sample and the filler byte
// (or channel B's sample), or frames of the format chosen,
// paced to the options' rate (or as fast as the writer takes them), until the
// options' end or until stop is set. The same on every platform; the writer is
// the platform's.
#include "tools/siggenoptions.h"

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>

// Writes all bytes; false on an error or a stop.
using ByteWriter = std::function<bool(const std::uint8_t* data, std::size_t size)>;

// False when a write failed or stop was set before the end.
bool streamSignal(const SiggenOptions& options, const ByteWriter& write, const volatile std::sig_atomic_t& stop);
