#pragma once

#include "hud/HudRect.h"

#include <cstddef>
#include <vector>

// Lining elements up with each other: the rectangles a selection takes when an edge or the
// centre of each is put where the reference has it, when the gaps between them are made
// equal, or when they take the reference's width or height. Works on rectangles alone, each
// result in the order of the input; the caller turns what changed into moves.
namespace arrange
{
enum class Edge
{
    Left,
    Centre,
    Right,
    Top,
    Middle,
    Bottom,
};

enum class Axis
{
    Horizontal,
    Vertical,
};

// How many rectangles each kind of operation needs before it can change anything.
constexpr size_t kAlignNeeds = 2;
constexpr size_t kDistributeNeeds = 3;
constexpr size_t kSameSizeNeeds = 2;

// The smallest rectangle holding all of them, empty ones included (their place counts).
HudRect Bounds(const std::vector<HudRect>& rects);

// Each rectangle moved along one axis so that its `edge` lies where the reference's does;
// a centre that falls between two pixels goes to the one left of or above it. Sizes stay.
std::vector<HudRect> Align(const std::vector<HudRect>& rects, Edge edge, const HudRect& reference);

// The rectangles ordered by their left (top) edge; the first and the last stay, and those
// between are placed so that the gaps between neighbours in that order are equal (the space
// that does not divide evenly goes one pixel each to the first gaps). Fewer than three are
// left as they are.
std::vector<HudRect> Distribute(const std::vector<HudRect>& rects, Axis axis);

// Each rectangle takes the reference's width (Horizontal) or height (Vertical); the left or
// top edge stays.
std::vector<HudRect> SameSize(const std::vector<HudRect>& rects, Axis axis,
                              const HudRect& reference);
} // namespace arrange
