#pragma once

#include "hud/CommandWriter.h"
#include "hud/Constants.h"

#include <string>
#include <wx/string.h>

class Hud;
class IHudItem;
class wxTextOutputStream;

// Stores a document somewhere given by a path.
class IHudFileWriter
{
public:
    virtual ~IHudFileWriter() = default;
    virtual bool Write(const wxString& path) = 0;
};

// Writes a document as a HUD file: UTF-8 without byte-order mark, native line ends.
class HudFileWriter : public IHudFileWriter
{
public:
    explicit HudFileWriter(const Hud& document, CommentMode mode = CommentMode::Keep);

    // Creates or truncates the file and writes the document in one go. False, with the reason
    // in Problem(), when the text is larger than a HUD file the program reads (nothing is
    // written then), or when the file cannot be opened or written (a full disk, a lost
    // directory), so that a failed save is never taken for a success.
    bool Write(const wxString& path) override;

    // Why the last Write failed, for a message; empty after a success.
    const wxString& Problem() const { return problem; }

private:
    const Hud& hud;
    const CommentMode comments;
    wxString problem;
};

// Appends the two header lines and one block per element that is part of the HUD (enabled,
// or enablealways), in document order. Kept comments go with their blocks and commands, and
// the document's end comments close the file. Lines end in "\n"; the whole document is built
// as one text so that it is converted once, which is what keeps saving a large HUD fast.
void WriteHud(const Hud& document, wxString& text, CommentMode mode = CommentMode::Keep);
// The same text, given to the stream in one piece. Always true; whether the stream took the
// text is the stream's business.
bool WriteHud(const Hud& document, wxTextOutputStream& stream,
              CommentMode mode = CommentMode::Keep);
// Appends one element's block as WriteHud writes it, with the comments before it when they
// are kept.
void WriteBlock(const IHudItem& item, wxString& text, CommentMode mode = CommentMode::Keep);
void WriteBlock(const IHudItem& item, wxTextOutputStream& stream,
                CommentMode mode = CommentMode::Keep);

namespace zorvex
{
// How the two header lines begin and what the second says; reading drops them.
inline const wxString kWrittenByStart = "# written by " + kAppName + " v";
inline const wxString kWebsiteLine = "# " + kWebsite;

// The document as the bytes of a HUD file, as HudFileWriter writes them.
std::string HudFileBytes(const Hud& document, CommentMode mode = CommentMode::Keep);

// Empty when a HUD file of `size` bytes can be read again; otherwise why it cannot.
wxString HudSizeProblem(size_t size);
} // namespace zorvex
