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
        stream << wxS("\n");
    if (mode == CommentMode::Keep)
        for (const wxString& line : item.GetComments().before)
            stream << line << wxS("\n");
    if (oneLine)
    {
        stream << item.GetName() << wxS(" { ");
        item.Write(stream, mode);
        stream << wxS("}\n");
    }
    else
    {
        stream << item.GetName() << wxS("\n{");
        item.Write(stream, mode);
        stream << wxS("\n}\n\n");
    }
}

bool WriteHud(const Hud& document, wxTextOutputStream& stream, CommentMode mode)
{
    const bool keep = mode == CommentMode::Keep;
    const wxDateTime now = wxDateTime::Now();
    stream << zorvex::kWrittenByStart << zorvex::kVersion << wxS(" on ") << now.Format("%Y-%m-%d")
           << wxS(" ") << now.Format("%H:%M:%S") << wxS("\n");
    stream << zorvex::kWebsiteLine << wxS("\n");
    for (const Hud::ItemPtr& item : document.Items())
        if (item->IsInUse())
            WriteBlock(*item, stream, mode);
    if (keep)
        for (const wxString& line : document.GetEndComments())
            stream << line << wxS("\n");
    return true;
}
