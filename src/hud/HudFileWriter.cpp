/*
 * Turns a document into HUD text and, for saving, into the bytes of a file. The overloads that
 * append to a wxString do the work, using plain line feeds throughout. HudFileBytes then converts
 * the finished text once to native line ends and the file encoding, and Write checks the size of
 * the result before it touches the disk. The stream overloads build the same text and pass it on
 * whole.
 */
#include "hud/HudFileWriter.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/SafeFile.h"
#include "hud/TextFile.h"

#include <wx/datetime.h>
#include <wx/textbuf.h>
#include <wx/txtstrm.h>

HudFileWriter::HudFileWriter(const Hud& document, CommentMode mode) : hud(document), comments(mode)
{
}

bool HudFileWriter::Write(const wxString& path)
{
    const std::string bytes = zorvex::HudFileBytes(hud, comments);
    // This also clears the reason left by an earlier failure, and the && below keeps
    // WriteFileBytes from being reached when the size is refused.
    problem = zorvex::HudSizeProblem(bytes.size());
    return problem.empty() && zorvex::WriteFileBytes(path, bytes, problem);
}

namespace zorvex
{
std::string HudFileBytes(const Hud& document, CommentMode mode)
{
    wxString text;
    WriteHud(document, text, mode);
    // The platform's line ends, as a text stream in its native mode writes them.
    const wxString& lineEnd = wxTextBuffer::GetEOL();
    if (lineEnd != wxS("\n"))
        text.Replace(wxS("\n"), lineEnd);
    // Every character a wxString holds has bytes in this encoding, so the one conversion of
    // the whole text gives what converting it piece by piece would.
    const wxScopedCharBuffer bytes = text.mb_str(TextEncoding());
    return std::string(bytes.data(), bytes.length());
}

wxString HudSizeProblem(size_t size)
{
    // A size of exactly kMaxTextFileBytes still passes.
    if (size <= kMaxTextFileBytes)
        return wxString();
    return wxString::Format("the HUD takes %zu bytes, more than the %zu MB a HUD file may have, "
                            "so it could not be opened again",
                            size, kMaxTextFileBytes / (1024 * 1024));
}

} // namespace zorvex

void WriteBlock(const IHudItem& item, wxString& text, CommentMode mode)
{
    const bool oneLine = item.WritesOneLine(mode);
    if (!oneLine)
        text += wxS('\n');
    if (mode == CommentMode::Keep)
        for (const wxString& line : item.GetComments().before)
        {
            text += line;
            text += wxS('\n');
        }
    text += item.GetName();
    if (oneLine)
    {
        text += wxS(" { ");
        item.Write(text, mode);
        text += wxS("}\n");
    }
    else
    {
        text += wxS("\n{");
        item.Write(text, mode);
        // Two such blocks in a row stand two blank lines apart: one from the end of the first, one
        // from the line feed ahead of the second.
        text += wxS("\n}\n\n");
    }
}

void WriteBlock(const IHudItem& item, wxTextOutputStream& stream, CommentMode mode)
{
    wxString text;
    WriteBlock(item, text, mode);
    stream << text;
}

void WriteHud(const Hud& document, wxString& text, CommentMode mode)
{
    // Taken once, so that date and time belong to the same moment even when midnight passes
    // between the two Format calls.
    const wxDateTime now = wxDateTime::Now();
    text += zorvex::kWrittenByStart;
    text += zorvex::kVersion;
    text += wxS(" on ");
    text += now.Format("%Y-%m-%d");
    text += wxS(' ');
    text += now.Format("%H:%M:%S");
    text += wxS('\n');
    text += zorvex::kWebsiteLine;
    text += wxS('\n');
    for (const Hud::ItemPtr& item : document.Items())
        if (item->IsInUse())
            WriteBlock(*item, text, mode);
    if (mode == CommentMode::Keep)
        for (const wxString& line : document.GetEndComments())
        {
            text += line;
            text += wxS('\n');
        }
}

bool WriteHud(const Hud& document, wxTextOutputStream& stream, CommentMode mode)
{
    wxString text;
    WriteHud(document, text, mode);
    stream << text;
    return true;
}
