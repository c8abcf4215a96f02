#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/debug.h>

// An empty name after -o names no file; "-" is standard output and parses as a name.
TEST(CommandLineTest, OutputNamesMustNotBeEmpty)
{
    const struct
    {
        std::vector<wxString> args;
        CommandLine::Mode mode;
        const char* output;
    } cases[] = {
        {{"format", "a.cfg", "-o", ""}, CommandLine::Mode::Error, ""},
        {{"render", "a.cfg", "-o", ""}, CommandLine::Mode::Error, ""},
        {{"format", "a.cfg", "-o", "-"}, CommandLine::Mode::Format, "-"},
        {{"render", "a.cfg", "-o", "-"}, CommandLine::Mode::Render, "-"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args.front() + " -o '" + c.args.back() + "'");
        const CommandLine cmd = ParseCommandLine(c.args);
        EXPECT_EQ(cmd.mode, c.mode);
        EXPECT_EQ(cmd.output, c.output);
        if (c.mode == CommandLine::Mode::Error)
        {
            EXPECT_EQ(cmd.error, "-o needs a file name, or - for standard output");
        }
    }
}

// A failed toolkit assertion during a subcommand is printed like any error, and the handler
// before it is back once the command's log goes: nothing waits at a dialog.
TEST(CommandLineTest, AssertionsAreMessagesOnStandardError)
{
    const wxAssertHandler_t before = wxSetAssertHandler(nullptr);
    wxSetAssertHandler(before);
    testing::internal::CaptureStderr();
    bool reported = false;
    {
        ScopedConsoleLog log;
        wxFAIL_MSG("the picture is too large");
        reported = log.ErrorsReported();
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(reported);
    EXPECT_EQ(printed.rfind("error: Internal check failed in ", 0), 0u) << printed;
    EXPECT_NE(printed.find("CommandLineTest.cpp"), std::string::npos) << printed;
    EXPECT_NE(printed.find("(the picture is too large)"), std::string::npos) << printed;
    const wxAssertHandler_t after = wxSetAssertHandler(before);
    EXPECT_EQ(after, before);
}
