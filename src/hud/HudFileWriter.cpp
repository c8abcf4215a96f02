#include "hud/HudFileWriter.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/TextFile.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

HudFileWriter::HudFileWriter(const Hud& document, CommentMode mode) : hud(document), comments(mode)
{
}

bool HudFileWriter::Write(const wxString& path)
{
    wxFFile file;
    if (!file.Open(path, "w+b"))
        return false;
    bool written = false;
    {
        wxFFileOutputStream out(file);
        wxTextOutputStream text(out, wxEOL_NATIVE, zorvex::TextEncoding());
        WriteHud(hud, text, comments);
        text.Flush();
        written = out.GetLastError() == wxSTREAM_NO_ERROR;
    }
    // Buffered data reaches the disk only now; a full disk shows up here.
    const bool flushed = file.Flush();
    const bool closed = file.Close();
    return written && flushed && closed;
}

bool WriteHud(const Hud& document, wxTextOutputStream& stream, CommentMode mode)
{
    const bool keep = mode == CommentMode::Keep;
    const wxDateTime now = wxDateTime::Now();
    stream << zorvex::kWrittenByStart << zorvex::kVersion << " on " << now.Format("%Y-%m-%d") << " "
           << now.Format("%H:%M:%S") << "\n";
    stream << zorvex::kWebsiteLine << "\n";
    for (const Hud::ItemPtr& item : document.Items())
    {
        if (!item->IsInUse())
            continue;
        const bool oneLine = item->WritesOneLine(mode);
        if (!oneLine)
            stream << "\n";
        if (keep)
            for (const wxString& line : item->GetComments().before)
                stream << line << "\n";
        if (oneLine)
        {
            stream << item->GetName() << " { ";
            item->Write(stream, mode);
            stream << "}\n";
        }
        else
        {
            stream << item->GetName() << "\n{";
            item->Write(stream, mode);
            stream << "\n}\n\n";
        }
    }
    if (keep)
        for (const wxString& line : document.GetEndComments())
            stream << line << "\n";
    return true;
}
