#pragma once

#include <wx/string.h>

class wxFileDialog;

// The full path of the file a dialog closed with OK chose; empty when it names no file. The
// native dialog reports a path only when a user picked the file in it; an answer given to the
// dialog by the program itself comes as directory and file name.
wxString ChosenPath(const wxFileDialog& dialog);
