#pragma once

// The start-up every fuzzer shares; include it from the fuzzer's one source file. The toolkit
// is initialised once, and the messages the code under test logs are built as usual but not
// printed: printing them would only slow the fuzzer down.
#include "hud/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <wx/init.h>
#include <wx/log.h>

namespace fuzz_setup
{
class SilentLog : public wxLog
{
protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override {}
};
} // namespace fuzz_setup

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer init;
    wxLog::SetActiveTarget(new fuzz_setup::SilentLog);
    return 0;
}

// The input as the text a file read would give; false where the read would refuse it (too
// large, not text), so that the fuzzer spends its time on what the program really parses.
inline bool InputAsText(const uint8_t* data, size_t size, wxString& text)
{
    return size <= zorvex::kMaxTextFileBytes &&
           zorvex::DecodeText(reinterpret_cast<const char*>(data), size, text);
}
