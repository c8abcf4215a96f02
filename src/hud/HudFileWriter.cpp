#include "hud/HudFileWriter.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/TextFile.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>

HudFileWriter::HudFileWriter(const Hud& document) : hud(document) {}

bool HudFileWriter::Write(const wxString& path)
{
    wxFFile file;
    if (!file.Open(path, "w+b"))
        return false;
    bool written = false;
    {
        wxFFileOutputStream out(file);
        wxTextOutputStream text(out, wxEOL_NATIVE, zorvex::TextEncoding());
        WriteHud(hud, text);
        text.Flush();
        written = out.GetLastError() == wxSTREAM_NO_ERROR;
    }
    // Buffered data reaches the disk only now; a full disk shows up here.
    const bool flushed = file.Flush();
    const bool closed = file.Close();
    return written && flushed && closed;
}

bool WriteHud(const Hud& document, wxTextOutputStream& stream)
{
    const wxDateTime now = wxDateTime::Now();
    stream << "# written by " << zorvex::kAppName << " v" << zorvex::kVersion << " on "
           << now.Format("%Y-%m-%d") << " " << now.Format("%H:%M:%S") << "\n";
    stream << "# " << zorvex::kWebsite << "\n";
    for (const Hud::ItemPtr& item : document.Items())
    {
        if (!item->IsInUse())
            continue;
        if (item->HasOption(HIO_SHORT))
        {
            stream << item->GetName() << " { ";
            item->Write(stream);
            stream << "}\n";
        }
        else
        {
            stream << "\n" << item->GetName() << "\n{";
            item->Write(stream);
            stream << "\n}\n\n";
        }
    }
    return true;
}
