/*
 * Gets a file dialog's full path, falling back to directory plus name, or empty without a name.
 */
#include "prefs/FileChooser.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

wxString ChosenPath(const wxFileDialog& dialog)
{
    wxFileName chosen(dialog.GetPath());
    if (!chosen.IsOk())
        chosen.Assign(dialog.GetDirectory(), dialog.GetFilename());
    return chosen.GetFullName().empty() ? wxString() : chosen.GetFullPath();
}
