#include "hud/HudFileWriter.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/SafeFile.h"
#include "hud/TextFile.h"

#include <wx/datetime.h>
#include <wx/mstream.h>
#include <wx/txtstrm.h>

HudFileWriter::HudFileWriter(const Hud& document, CommentMode mode) : hud(document), comments(mode)
{
}

bool HudFileWriter::Write(const wxString& path)
{
    const std::string bytes = zorvex::HudFileBytes(hud, comments);
    problem = zorvex::HudSizeProblem(bytes.size());
    return problem.empty() && zorvex::WriteFileBytes(path, bytes, problem);
}

namespace zorvex
{
std::string HudFileBytes(const Hud& document, CommentMode mode)
{
    wxMemoryOutputStream out;
    {
        wxTextOutputStream text(out, wxEOL_NATIVE, TextEncoding());
        WriteHud(document, text, mode);
    }
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxString HudSizeProblem(size_t size)
{
    if (size <= kMaxTextFileBytes)
        return wxString();
    return wxString::Format("the HUD takes %zu bytes, more than the %zu MB a HUD file may have, "
                            "so it could not be opened again",
                            size, kMaxTextFileBytes / (1024 * 1024));
}

} // namespace zorvex

void WriteBlock(const IHudItem& item, wxTextOutputStream& stream, CommentMode mode)
{
    const bool oneLine = item.WritesOneLine(mode);
    if (!oneLine)
        stream << "\n";
    if (mode == CommentMode::Keep)
        for (const wxString& line : item.GetComments().before)
            stream << line << "\n";
    if (oneLine)
    {
        stream << item.GetName() << " { ";
        item.Write(stream, mode);
        stream << "}\n";
    }
    else
    {
        stream << item.GetName() << "\n{";
        item.Write(stream, mode);
        stream << "\n}\n\n";
    }
}

bool WriteHud(const Hud& document, wxTextOutputStream& stream, CommentMode mode)
{
    const bool keep = mode == CommentMode::Keep;
    const wxDateTime now = wxDateTime::Now();
    stream << zorvex::kWrittenByStart << zorvex::kVersion << " on " << now.Format("%Y-%m-%d") << " "
           << now.Format("%H:%M:%S") << "\n";
    stream << zorvex::kWebsiteLine << "\n";
    for (const Hud::ItemPtr& item : document.Items())
        if (item->IsInUse())
            WriteBlock(*item, stream, mode);
    if (keep)
        for (const wxString& line : document.GetEndComments())
            stream << line << "\n";
    return true;
}
