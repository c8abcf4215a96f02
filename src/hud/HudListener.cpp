/*
 * Keeps one listener for the whole program, never null; callers own it.
 */
#include "hud/HudListener.h"

namespace
{
HudListener g_silent;
HudListener* g_listener = &g_silent;
} // namespace

void SetHudListener(HudListener* listener)
{
    g_listener = listener ? listener : &g_silent;
}

HudListener& GetHudListener()
{
    return *g_listener;
}
