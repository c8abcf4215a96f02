// Pipes and other things that are not regular files are refused before they are opened:
// opening a pipe that nobody writes blocks for ever.

#include "gamedata/ArchivePatterns.h"
#include "gamedata/Pk3Index.h"
#include "gamedata/ZipDirectory.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/TextFile.h"
#include "render/ImageFile.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filefn.h>

TEST(IrregularFileTest, APipeIsRefusedWithoutBlocking)
{
    TempDir dir;
    const wxString pipe = dir.File("pipe.pk3");
    // The name carries the right extension, so the refusals below have to come from the kind of
    // file and not from its name.
    ASSERT_EQ(mkfifo(pipe.utf8_string().c_str(), 0644), 0);
    const wxString refused = "Cannot read `" + pipe + "': it is not a regular file.";

    LogCapture log;
    wxString text;
    EXPECT_FALSE(zorvex::ReadTextFile(pipe, text));
    Hud hud;
    HudSpecs specs(hud);
    EXPECT_FALSE(specs.LoadFile(pipe));
    EXPECT_FALSE(specs.ReadHudFile(pipe));
    Pk3Index archives{wxString()};
    ImageFile image(archives);
    EXPECT_FALSE(image.Read(pipe));
    // Found separates a picture that exists but cannot be read from one that is absent: the pipe
    // counts as found although Read failed.
    EXPECT_TRUE(image.Found());
    EXPECT_EQ(ExpandArchivePatterns(dir.Path(), "*.pk3"), std::vector<wxString>{});
    std::vector<ZipEntryName> entries;
    EXPECT_EQ(ReadZipDirectory(pipe, entries), ZipDirectoryResult::Unreadable);
    for (const wxString& error : log.Errors())
    {
        // Some messages describe the failed step instead of its cause; they start with one of
        // these two texts and are skipped. What remains has to be the refusal word for word.
        if (!error.StartsWith("ERROR while") && !error.StartsWith("Failed"))
        {
            EXPECT_EQ(error, refused);
        }
    }
    // The loop above passes on an empty log, so this bound shows that the readers did report.
    EXPECT_GE(log.Errors().size(), 4u);

    wxMkdir(dir.File("folder.cfg"));
    log.Clear();
    EXPECT_FALSE(zorvex::ReadTextFile(dir.File("folder.cfg"), text));
    EXPECT_EQ(log.Errors(), std::vector<wxString>{"Cannot read `" + dir.File("folder.cfg") +
                                                  "': it is a directory."});
}
