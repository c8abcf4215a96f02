#include "hud/Constants.h"

namespace zorvex
{
// The one unit that records when it was compiled, so that every part of the program shows
// the same stamp.
const char kBuildStamp[] = __DATE__ " " __TIME__;
} // namespace zorvex
