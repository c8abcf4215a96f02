/*
 * Opens the help dialog on a temporary data folder and compares the text it shows as the readme
 * files come and go. The steps build on each other: first only README.txt, then both files, then
 * neither.
 */
#include "app/HelpDialog.h"

#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

namespace
{
wxString ShownText(const wxString& dataDir)
{
    HelpDialog help(nullptr, "Help", dataDir);
    EXPECT_EQ(help.GetTitle(), "README");
    EXPECT_EQ(help.GetId(), 7000);
    auto* text = wxDynamicCast(help.FindWindow("text"), wxTextCtrl);
    // The placeholder keeps a missing text control distinct from an empty text, which the last
    // step expects.
    return text ? text->GetValue() : wxString("(no text view)");
}
} // namespace

TEST(HelpDialog, ShowsReadmeBeforeReadmeTxtAndStaysUsableWithoutEither)
{
    TempDir data;
    LogCapture log;

    ASSERT_TRUE(WriteTextFile(data.File("README.txt"), "from the txt file"));
    EXPECT_EQ(ShownText(data.Path()), "from the txt file");

    ASSERT_TRUE(WriteTextFile(data.File("README"), "from the plain file"));
    EXPECT_EQ(ShownText(data.Path()), "from the plain file");
    EXPECT_TRUE(log.Errors().empty());

    wxRemoveFile(data.File("README"));
    wxRemoveFile(data.File("README.txt"));
    EXPECT_EQ(ShownText(data.Path()), "");
    EXPECT_FALSE(log.Errors().empty());
}
