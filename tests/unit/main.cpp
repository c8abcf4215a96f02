/*
 * Runs the unit tests with the wxWidgets base library initialised.
 */
#include <gtest/gtest.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    wxInitializer base;
    if (!base.IsOk())
        return 2;
    return RUN_ALL_TESTS();
}
