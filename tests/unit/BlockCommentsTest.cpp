/*
 * Checks how the comments of a repeated block are merged into those of the first, command by
 * command.
 */
#include "hud/BlockComments.h"

#include <gtest/gtest.h>

TEST(BlockCommentsTest, LaterCommentsOfACommandFollowTheEarlierOnes)
{
    BlockComments first;
    first.AddCommand("rect", CommandComments{{"# a"}, "# b"});
    first.AddCommand("fill", CommandComments{{}, "# f"});
    BlockComments second;
    second.before = {"# again"};
    second.AddCommand("rect", CommandComments{{"# c"}, "# d"});
    second.AddCommand("fill", CommandComments{{"# g"}, ""});
    first.Take(second);
    EXPECT_EQ(first.before, std::vector<wxString>{"# again"});
    ASSERT_EQ(first.commands.size(), 2u);
    // Of two comments after the command the later stays after it.
    EXPECT_EQ(first.commands[0].second, (CommandComments{{"# a", "# b", "# c"}, "# d"}));
    // The later fill has no comment after the command, so "# f" keeps that place and "# g" still
    // goes in front.
    EXPECT_EQ(first.commands[1].second, (CommandComments{{"# g"}, "# f"}));
}
