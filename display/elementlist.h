#pragma once
// The chart's stored drawing elements: pen moves and line segments in data
// coordinates, each stamped with the drawing settings of the moment it was
// appended. No widget code: the per-sample path only appends here.
#include <cstdint>
#include <vector>

enum class ElementKind : std::uint8_t { MoveTo, LineTo };

enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

struct DrawElement {
    double x = 0;
    double y = 0;
    std::uint32_t color = 0xFF000000; // 0xAARRGGBB
    std::uint32_t fillColor = 0xFFFFFFFF; // kept for segments; no visible effect on a line
    ElementKind kind = ElementKind::MoveTo;
    PenStyle penStyle = PenStyle::Solid;
    std::uint8_t lineWidth = 1;
    std::uint8_t elementClass = 0;
    std::uint8_t layer = 1; // 1..16
};

class ElementList {
public:
    static constexpr int MinAllocSize = 1;
    static constexpr int MaxAllocSize = 1000000;

    // Growth block in elements; values outside 1..1000000 are ignored.
    void setAllocSize(int elements);
    int allocSize() const { return m_allocSize; }

    // Returns the stored copy, so that a caller can set fields in place.
    DrawElement& append(const DrawElement& element)
    {
        // Grow by whole blocks so that appending never reallocates per element.
        if (m_items.size() == m_items.capacity())
            m_items.reserve(m_items.capacity() + static_cast<std::size_t>(m_allocSize));
        return m_items.emplace_back(element);
    }

    // Empties the list; the capacity is kept, since the next sweep refills it.
    void clear() { m_items.clear(); }
    // Exchanges the elements with other's, storage and all.
    void swapItems(std::vector<DrawElement>& other) { m_items.swap(other); }

    std::size_t size() const { return m_items.size(); }
    std::size_t capacity() const { return m_items.capacity(); }
    bool empty() const { return m_items.empty(); }
    const DrawElement& operator[](std::size_t i) const { return m_items[i]; }
    const std::vector<DrawElement>& all() const { return m_items; }
    // Gives every element of colour from the colour to (a change of scheme).
    void recolor(std::uint32_t from, std::uint32_t to)
    {
        for (DrawElement& e : m_items)
            if (e.color == from)
                e.color = to;
    }

private:
    std::vector<DrawElement> m_items;
    int m_allocSize = 1000;
};
