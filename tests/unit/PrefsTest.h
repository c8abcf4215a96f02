#pragma once

#include "hud/Constants.h"
#include "hud/Paths.h"
#include "prefs/Prefs.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/filename.h>

// The settings store's tests: a temporary HOME holding the settings file, a log that records
// messages, and the lines of the file as it is.

struct Line
{
    std::string key;
    std::string value;
};

// The key=value lines of a configuration file, in file order.
inline std::vector<Line> ReadLines(const wxString& path)
{
    std::vector<Line> lines;
    std::istringstream in(ReadFileBytes(path));
    std::string text;
    while (std::getline(in, text))
    {
        const size_t eq = text.find('=');
        if (eq != std::string::npos)
            lines.push_back(Line{text.substr(0, eq), text.substr(eq + 1)});
    }
    return lines;
}

inline std::vector<std::string> Keys(const wxString& path)
{
    std::vector<std::string> keys;
    for (const Line& line : ReadLines(path))
        keys.push_back(line.key);
    return keys;
}

inline std::optional<std::string> Value(const wxString& path, const std::string& key)
{
    for (const Line& line : ReadLines(path))
        if (line.key == key)
            return line.value;
    return std::nullopt;
}

class PrefsTest : public testing::Test
{
protected:
    void SetUp() override { wxAppConsole::GetInstance()->SetAppName(zorvex::kAppName); }

    static wxString ConfigPath() { return zorvex::UserDataDir() + "/zorvex.conf"; }

    static void WriteConfig(const std::string& text)
    {
        wxFileName::Mkdir(zorvex::UserDataDir(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(WriteTextFile(ConfigPath(), text));
    }

    // The store of this run, made with its defaults on first use; not loaded until a test
    // loads it.
    Prefs& Store()
    {
        if (!store)
            store.emplace();
        return *store;
    }

    // Ends this run's store the way the program's exit does: its file is closed, which
    // writes what is pending; the fields are not saved.
    void Close() { store.reset(); }

    // Ends this run, then starts and loads the next one.
    Prefs& Restart()
    {
        Close();
        Prefs& prefs = Store();
        EXPECT_FALSE(prefs.Load());
        return prefs;
    }

    // A directory with the given subdirectories.
    wxString MakeGameDir(const wxString& name, std::vector<wxString> subdirs)
    {
        const wxString dir = games.File(name);
        wxFileName::Mkdir(dir);
        for (const wxString& sub : subdirs)
            wxFileName::Mkdir(dir + "/" + sub);
        return dir;
    }

    TempHome home;
    TempDir games;
    LogCapture log;
    // Declared after the home it reads from, so that it closes its file first.
    std::optional<Prefs> store;
};
