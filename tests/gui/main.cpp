#include "RealDialog.h"
#include "app/Zorvex.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

namespace
{
// A modal dialog that no test expected would wait for a user forever: report it and close
// it at once. Hooks registered later (wxTEST_DIALOG) see every dialog first.
class UnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        if (RealDialogsWanted())
            return wxID_NONE;
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_string() << "\"";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Failed toolkit assertions, unmet wxTEST_DIALOG expectations among them, fail the test
// instead of opening an assertion dialog.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << func.utf8_string() << ": " << cond.utf8_string() << " " << msg.utf8_string();
}
} // namespace

// ctest runs every GUI test in a process of its own, and all of them once more in one process;
// they share the real application object, and each fixture runs its start-up.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    auto* app = new Zorvex;
    // The program's data (README, catalog, images) as the build lays it out.
    app->SetProgramDataDir(ZORVEX_BUILD_DIR);
    wxApp::SetInstance(app);
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv))
    {
        std::fprintf(stderr, "gui_tests: the toolkit could not start (no display?)\n");
        return 2;
    }
    wxSetAssertHandler(FailOnAssert);
    UnexpectedDialogHook unexpectedDialogs;
    unexpectedDialogs.Register();
    const int result = RUN_ALL_TESTS();
    unexpectedDialogs.Unregister();
    wxEntryCleanup();
    return result;
}
