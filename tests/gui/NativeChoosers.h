#pragma once

class wxColour;
class wxColourDialog;

// The toolkit's colour dialog reads its answer back from the native chooser when it closes
// with OK, so an answer given by a test must be put there: this picks `colour` in it as a user
// would. Call it from the answer to the dialog (wxTEST_DIALOG), while the dialog is modal.
void PickInNativeChooser(wxColourDialog& dialog, const wxColour& colour);
