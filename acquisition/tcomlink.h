#pragma once
// What a component linked to a port hears from it: received blocks and the
// connection going up or down. Each link takes what it needs.
#include <cstddef>
#include <cstdint>

class TComLink {
public:
    virtual ~TComLink() = default;
    virtual void rxBuf(const std::uint8_t* data, std::size_t size)
    {
        (void)data;
        (void)size;
    }
    virtual void connectionChanged(bool open) { (void)open; }
};
