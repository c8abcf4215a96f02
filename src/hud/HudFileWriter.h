#pragma once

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
    explicit HudFileWriter(const Hud& document);

    // Creates or truncates the file and writes the document. False when the file cannot be
    // opened, or when writing or the final flush fails (a full disk, a lost directory), so
    // that a failed save is never taken for a success.
    bool Write(const wxString& path) override;

private:
    const Hud& hud;
};

// Writes the two header lines and one block per element that is part of the HUD (enabled,
// or enablealways), in document order. Always true; whether the stream took the text is the
// stream's business.
bool WriteHud(const Hud& document, wxTextOutputStream& stream);
