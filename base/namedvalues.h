#pragma once
// A table of values and the words an option names them by, read both ways.
#include <optional>
#include <string_view>

template <class Value>
struct NamedValue {
    Value value;
    std::string_view name;
};

// The word for value; empty where the table has none.
template <class Table, class Value>
std::string_view nameIn(const Table& table, Value value)
{
    for (const auto& entry : table)
        if (entry.value == value)
            return entry.name;
    return {};
}

// The value a word names; none where the table has no such word.
template <class Table>
auto valueIn(const Table& table, std::string_view name) -> std::optional<decltype(table.begin()->value)>
{
    for (const auto& entry : table)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}
