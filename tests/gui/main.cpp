#include "app/Zorvex.h"

#include <cstring>
#include <gtest/gtest.h>

// Every GUI test runs in a process of its own (ctest starts one per test) with the real
// application object; the test fixture runs its start-up.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInstance(new Zorvex);
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv))
        return 2;
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
