// The subcommands that write a file (format -o, render -o), run as separate processes so
// that a write can be cut short by a size limit or a kill, as a full disk or a crash would.

#include "Pictures.h"
#include "support/ChildProcess.h"
#include "support/TempHome.h"
#include "support/ZipWriter.h"

#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>

namespace
{
const std::string kCatalog = ZORVEX_FIXTURES "/reader/catalog.dat";

pid_t Spawn(const std::vector<std::string>& args, const std::string& errorFile,
            rlim_t fileSizeLimit = 0)
{
    std::vector<std::string> argv{ZORVEX_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return SpawnProcess(argv, errorFile, fileSizeLimit);
}

class OutputFileTest : public testing::Test
{
protected:
    int Run(const std::vector<std::string>& args, rlim_t fileSizeLimit = 0)
    {
        const int code = WaitProcess(Spawn(args, ErrorFile(), fileSizeLimit));
        errors = ReadFileBytes(ErrorFile());
        return code;
    }
    std::string ErrorFile() const { return dir.File("stderr.txt").utf8_string(); }
    std::string Path(const char* name) const { return dir.File(name).utf8_string(); }

    // A HUD of `count` elements; formatted it is about 30 bytes per element.
    std::string WriteHud(const char* name, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "Deco { rect " + std::to_string(i) + " 2 3 4 }\n";
        EXPECT_TRUE(WriteTextFile(Path(name), text));
        return Path(name);
    }

    TempHome home;
    TempDir dir;
    std::string errors;
};
} // namespace

TEST_F(OutputFileTest, FormatKeepsTheOldOutputWhenTheDiskFills)
{
    const std::string hud = WriteHud("big.cfg", 2000);
    const std::string out = Path("out.cfg");
    const std::string old = "old contents\n";
    ASSERT_TRUE(WriteTextFile(out, old));
    EXPECT_EQ(Run({"format", "--catalog", kCatalog, hud, "-o", out}, 4096), 1) << errors;
    EXPECT_NE(errors.find("error: Failed writing Hud file to `" + out + "'"), std::string::npos)
        << errors;
    EXPECT_EQ(ReadFileBytes(out), old);

    // Formatting a file onto itself on a full disk keeps the file.
    const std::string before = ReadFileBytes(hud);
    EXPECT_EQ(Run({"format", "--catalog", kCatalog, hud, "-o", hud}, 4096), 1) << errors;
    EXPECT_EQ(ReadFileBytes(hud), before);
    EXPECT_EQ(Run({"format", "--catalog", kCatalog, hud, "-o", "/dev/full"}), 1) << errors;
}

// Killed at any moment, format leaves OUT either as it was or as the whole new file, and two
// runs writing the same OUT leave one whole result.
TEST_F(OutputFileTest, FormatReplacesTheOutputWholeOrNotAtAll)
{
    const std::string hud = WriteHud("big.cfg", 20000);
    const std::string out = Path("out.cfg");
    ASSERT_EQ(Run({"format", "--catalog", kCatalog, hud, "-o", out}), 0) << errors;
    // The first line holds the time of writing.
    const auto body = [](const std::string& text) { return text.substr(text.find('\n') + 1); };
    const std::string whole = body(ReadFileBytes(out));
    ASSERT_GT(whole.size(), 400000u);
    const std::string old = "old contents\n";

    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> delay(0, 400000);
    for (int run = 0; run < 12; ++run)
    {
        ASSERT_TRUE(WriteTextFile(out, old));
        const pid_t pid = Spawn({"format", "--catalog", kCatalog, hud, "-o", out}, ErrorFile());
        usleep(static_cast<useconds_t>(delay(random)));
        kill(pid, SIGKILL);
        WaitProcess(pid);
        const std::string now = ReadFileBytes(out);
        EXPECT_TRUE(now == old || body(now) == whole) << "run " << run << ": " << now.size();
    }

    const pid_t first = Spawn({"format", "--catalog", kCatalog, hud, "-o", out}, ErrorFile());
    const pid_t second = Spawn({"format", "--catalog", kCatalog, hud, "-o", out}, ErrorFile());
    EXPECT_EQ(WaitProcess(first), 0);
    EXPECT_EQ(WaitProcess(second), 0);
    EXPECT_EQ(body(ReadFileBytes(out)), whole);
}

// render -o writes the picture as whole as format writes a HUD, and never over its input.
TEST_F(OutputFileTest, RenderReportsAPictureThatWasNotWrittenWhole)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    const wxString background = UseDemoGame(dir);
    wxMkdir(home.Path() + "/.zorvex");
    ASSERT_TRUE(WriteTextFile(home.Path() + "/.zorvex/zorvex.conf", DemoGameConfig(background)));
    const std::string hud = ZORVEX_FIXTURES "/render/fills.cfg";
    const std::string out = Path("out.png");
    const std::string old = "old picture\n";
    ASSERT_TRUE(WriteTextFile(out, old));

    EXPECT_EQ(Run({"render", hud, "-o", out}, 1024), 1) << errors;
    EXPECT_NE(errors.find("error: Failed writing picture to `" + out + "'"), std::string::npos)
        << errors;
    EXPECT_EQ(ReadFileBytes(out), old);
    EXPECT_EQ(Run({"render", hud, "-o", "/dev/full"}), 1) << errors;

    const std::string copy = Path("copy.cfg");
    ASSERT_TRUE(WriteTextFile(copy, ReadFileBytes(hud)));
    const std::string link = Path("link.cfg");
    ASSERT_EQ(symlink(copy.c_str(), link.c_str()), 0);
    EXPECT_EQ(Run({"render", copy, "-o", link}), 1) << errors;
    EXPECT_NE(
        errors.find("error: Refusing to write the picture over an input file: `" + link + "'"),
        std::string::npos)
        << errors;
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(hud));

    EXPECT_EQ(Run({"render", hud, "-o", out}), 0) << errors;
    EXPECT_TRUE(wxImage(out, wxBITMAP_TYPE_PNG).IsOk());
}

// Stopped by SIGTERM while it writes, format removes the temporary file it was writing.
TEST_F(OutputFileTest, FormatStoppedBySignalLeavesNoTemporaryFile)
{
    const std::string hud = WriteHud("big.cfg", 20000);
    const TempDir outDir;
    const std::string out = outDir.File("out.cfg").utf8_string();
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, outDir.Path().utf8_string().c_str(), IN_CREATE), 0);
    const pid_t pid = Spawn({"format", "--catalog", kCatalog, hud, "-o", out}, ErrorFile());
    // The first file made in OUT's folder is the temporary one: stop the command as soon as
    // it is there.
    pollfd ready{watch, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 120000), 1);
    kill(pid, SIGTERM);
    const int code = WaitProcess(pid);
    close(watch);
    EXPECT_TRUE(code == 128 + SIGTERM || code == 0) << code;
    wxArrayString left;
    wxDir::GetAllFiles(outDir.Path(), &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& file : left)
        EXPECT_EQ(file, outDir.File("out.cfg"));
}

// render never writes its picture over a file it reads, whether or not the command line
// names it: the catalog the settings choose, an archive of the game, the settings file and
// the background picture.
TEST_F(OutputFileTest, RenderRefusesToReplaceAnyFileItReads)
{
    const wxString background = WritePlainPicture(dir, "background.tga", wxColour(40, 44, 56));
    const wxString game = dir.File("game");
    const wxString archive = game + "/basekelmar/pak0.pk3";
    ASSERT_TRUE(WriteZip(archive, {{"gfx/one.txt", "one"}}));
    ASSERT_TRUE(wxMkdir(game + "/vrel"));
    const wxString userDir = home.Path() + "/.zorvex";
    ASSERT_TRUE(wxFileName::Mkdir(userDir + "/hudspecs", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString catalog = userDir + "/hudspecs/mine.dat";
    ASSERT_TRUE(WriteTextFile(catalog, ReadFileBytes(kCatalog)));
    const wxString settings = userDir + "/zorvex.conf";
    ASSERT_TRUE(WriteTextFile(settings, "kelmar_data_dir=" + game.utf8_string() +
                                            "\nbackground_filepath=" + background.utf8_string() +
                                            "\nhudspecs_filename=mine.dat\n"));
    const std::string hud = ZORVEX_FIXTURES "/cli/good.cfg";
    for (const wxString& input : {catalog, archive, settings, background})
    {
        SCOPED_TRACE(input.utf8_string());
        const std::string before = ReadFileBytes(input);
        EXPECT_EQ(Run({"render", hud, "-o", input.utf8_string()}), 1) << errors;
        EXPECT_NE(errors.find("error: Refusing to write the picture over an input file: `" +
                              input.utf8_string() + "'"),
                  std::string::npos)
            << errors;
        EXPECT_EQ(ReadFileBytes(input), before);
    }
    const std::string out = Path("out.png");
    EXPECT_EQ(Run({"render", hud, "-o", out}), 0) << errors;
    EXPECT_TRUE(wxFileExists(out));
}
