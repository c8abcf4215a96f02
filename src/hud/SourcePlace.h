#pragma once

#include <cstddef>

namespace zorvex
{
// Where something starts in a text file: line and column counted from 1, a tab as one column.
// 0 when not known.
struct SourcePlace
{
    size_t line = 0;
    size_t column = 0;

    bool Known() const { return line != 0; }
    bool operator==(const SourcePlace& other) const
    {
        return line == other.line && column == other.column;
    }
};
} // namespace zorvex
