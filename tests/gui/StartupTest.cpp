#include "app/MainFrame.h"
#include "app/Zorvex.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

TEST(Startup, OpensMainWindowTitledForANewDocument)
{
    TempHome home;
    Zorvex& app = wxGetApp();
    ASSERT_TRUE(app.CallOnInit());
    MainFrame* frame = app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Zorvex v0.2.0 - [no file]");
    frame->Destroy();
    app.OnExit();
}
