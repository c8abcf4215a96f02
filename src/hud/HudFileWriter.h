#pragma once

#include "hud/CommandWriter.h"
#include "hud/Constants.h"

#include <wx/string.h>

class Hud;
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

    // Creates or truncates the file and writes the document. False when the file cannot be
    // opened, or when writing or the final flush fails (a full disk, a lost directory), so
    // that a failed save is never taken for a success.
    bool Write(const wxString& path) override;

private:
    const Hud& hud;
    const CommentMode comments;
};

// Writes the two header lines and one block per element that is part of the HUD (enabled,
// or enablealways), in document order. Kept comments go with their blocks and commands, and
// the document's end comments close the file. Always true; whether the stream took the text
// is the stream's business.
bool WriteHud(const Hud& document, wxTextOutputStream& stream,
              CommentMode mode = CommentMode::Keep);

namespace zorvex
{
// How the two header lines begin and what the second says; reading drops them.
inline const wxString kWrittenByStart = "# written by " + kAppName + " v";
inline const wxString kWebsiteLine = "# " + kWebsite;
} // namespace zorvex
