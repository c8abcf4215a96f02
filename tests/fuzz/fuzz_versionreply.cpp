#include "update/VersionCheck.h"

#include <cstddef>
#include <cstdint>

// Any bytes as the body of a version-check reply, one byte per character as the download
// delivers them, evaluated as a loud and as a silent check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const wxString text(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
    EvaluateVersionReply(DownloadStatus::Completed, text, false);
    EvaluateVersionReply(DownloadStatus::Completed, text, true);
    return 0;
}
