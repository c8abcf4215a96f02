#include "FuzzSetup.h"
#include "hud/RecoveryFile.h"

#include <cstdlib>
#include <string>

// Any bytes as a recovery file left by an editor that is gone. What is accepted carries the
// file it belongs to through writing and reading again unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    zorvex::RecoveredDocument recovered;
    wxString problem;
    if (!zorvex::ParseRecoveryBytes(bytes, recovered, problem))
        return 0;
    const std::string document = bytes.substr(bytes.find("\n\n") + 2);
    zorvex::RecoveredDocument again;
    if (!zorvex::ParseRecoveryBytes(zorvex::RecoveryFileBytes(recovered.info, document), again,
                                    problem) ||
        !(again.info == recovered.info) || again.hudText != recovered.hudText)
        std::abort();
    return 0;
}
