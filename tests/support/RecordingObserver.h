#pragma once

#include "hud/Notifier.h"

#include <vector>
#include <wx/string.h>

class Hud;

// Records every notification of a document while it lives, in order, as short texts:
// "inserted NAME INDEX", "removed NAME INDEX", "moved NAME", "changed NAME WHAT X Y W H" (the
// changed parts, comma-separated, and the rectangle shown before), "selection",
// "modified 0|1", "replaced".
class RecordingObserver
{
public:
    explicit RecordingObserver(Hud& hud);

    const std::vector<wxString>& Calls() const { return calls; }
    void Clear() { calls.clear(); }
    // Stops recording; later notifications are not seen.
    void Disconnect() { connections.clear(); }

private:
    std::vector<wxString> calls;
    std::vector<Connection> connections;
};
