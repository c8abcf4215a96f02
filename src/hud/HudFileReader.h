#pragma once

#include "hud/SourcePlace.h"

#include <cstddef>
#include <stdexcept>
#include <vector>
#include <wx/string.h>

class IHudItem;

// A fault that abandons a whole HUD file or preset. Thrown and caught inside the reader and
// the preset loader; it never leaves them.
class hudfilereader_parse_error : public std::runtime_error
{
public:
    explicit hudfilereader_parse_error(const wxString& text);

    const wxString& Message() const { return message; }

private:
    wxString message;
};

// The steps of reading HUD text (files and presets alike), one per rule of the format.
namespace zorvex
{
// More blocks than any HUD holds; a file with more is refused before any element is made.
inline constexpr size_t kMaxHudBlocks = 20000;

// A comment of HUD text and where it stood in the text JoinHudLines joined.
struct SourceComment
{
    // From "#" to the end of its line, blanks at the end removed.
    wxString text;
    // On a line of its own: the position of what follows it. After something on its line: the
    // position of the line's last character before the comment that is not blank.
    size_t at = 0;
    // Where its line starts, when it follows something there; npos on a line of its own.
    size_t lineStart = wxString::npos;

    bool OwnLine() const { return lineStart == wxString::npos; }
};

// Where a line of joined text came from: `start` is its position in the joined text, `place`
// that of its first character in the file.
struct JoinedLine
{
    size_t start = 0;
    SourcePlace place;
};

// The lines from `first` on that carry commands: each stripped of blanks, tabs and line
// ends, empty lines and "#" comment lines dropped, the rest cut at its first "#", each
// followed by a line feed. The comments go to `comments` when given, in their order, and
// where each joined line came from to `origins`.
wxString JoinHudLines(const std::vector<wxString>& lines, size_t first = 0,
                      std::vector<SourceComment>* comments = nullptr,
                      std::vector<JoinedLine>* origins = nullptr);

// The place in the file of position `at` of joined text.
SourcePlace PlaceInFile(const std::vector<JoinedLine>& origins, size_t at);

class ProblemCollector;

// Where the commands of a body stand in their file: the element remembers each command's
// place, and the messages of the commands carry it.
struct CommandSource
{
    const std::vector<JoinedLine>& origins;
    // The position of the body's first character in the joined text.
    size_t bodyStart = 0;
    ProblemCollector* collector = nullptr;
};

// How many lines at the start of a file are the header that saving puts there: the line
// naming this program as the writer, and the web site line after it.
size_t WrittenHeaderLines(const std::vector<wxString>& lines);

// Where a block stands in joined text: from `begin` up to `end`, which is the position of its
// closing brace, or the end of the stripped text when the brace is missing.
struct BlockSpan
{
    size_t begin = 0;
    size_t end = 0;
};

// Cuts joined text, stripped at both ends, at every "}". Pieces are taken while the text
// from the piece on still holds something other than "}", so an empty piece between two
// braces is a block when more follows. Throws hudfilereader_parse_error when there are more
// than kMaxHudBlocks blocks.
std::vector<BlockSpan> CutBlocks(const wxString& text);

// The element name: the block's text, leading blanks skipped, up to the first blank, "{",
// tab or line end.
wxString BlockName(const wxString& block);

// The commands: the text after the first "{" (the whole block without one), stripped.
wxString BlockBody(const wxString& block);

// A command's argument text: stripped, commas turned into blanks, runs of blanks made one,
// blanks stripped again.
wxString NormaliseArguments(const wxString& text);
} // namespace zorvex

// Applies the commands of one block body (cut at ";" and line feeds) to an element and
// finishes it with PostLoad. A command the element does not know is reported and kept with
// the element, as written, so that saving writes it back. Always true.
bool ParseCommands(IHudItem& item, const wxString& body,
                   const zorvex::CommandSource* source = nullptr);
