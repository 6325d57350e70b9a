/*
 * Makes the decoder for the chosen wire format; formats other than text and auto share the binary
 * decoder, which takes the settings.
 */
#include "acquisition/streamdecoder.h"

#include "acquisition/autoformat.h"
#include "acquisition/binaryframes.h"
#include "acquisition/textlines.h"

std::unique_ptr<StreamDecoder> makeStreamDecoder(const WireSettings& settings)
{
    switch (settings.format) {
    case WireFormat::Text: return std::make_unique<TextLines>();
    case WireFormat::Auto: return std::make_unique<AutoFormat>();
    default: return std::make_unique<BinaryFrames>(settings);
    }
}
