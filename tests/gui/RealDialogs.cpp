/*
 * Hooks modal dialogs while an instance lives, counting those entered and left.
 */
#include "RealDialogs.h"

namespace
{
int g_active = 0;
}

RealDialogs::RealDialogs()
{
    ++g_active;
    Register();
}

RealDialogs::~RealDialogs()
{
    Unregister();
    --g_active;
}

bool RealDialogs::Active()
{
    return g_active > 0;
}

int RealDialogs::Enter(wxDialog*)
{
    ++shown;
    // wxID_NONE lets the dialog open for real.
    return wxID_NONE;
}

void RealDialogs::Exit(wxDialog*)
{
    ++closed;
}
