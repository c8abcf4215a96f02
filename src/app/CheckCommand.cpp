#include "app/CommandLine.h"
#include "app/GameFiles.h"
#include "gamedata/Pk3Index.h"
#include "hud/Hud.h"
#include "hud/HudSpecs.h"
#include "hud/LiveChecks.h"
#include "hud/Paths.h"
#include "hud/PresetApplier.h"
#include "hud/Problem.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <unordered_set>

// Reads each file as the editor opens it and runs the editor's checks on it; prints every
// message with its file, line and column (or, with --json, all of them as one JSON array on
// standard output). Exit code 0 when every file was read, 1 when the catalog or any file
// could not be read or any error was reported. A preset is applied to a new document, as the
// editor would apply it.
int RunCheck(const CommandLine& cmd, const Prefs& prefs, const ScopedConsoleLog& log)
{
    const std::unordered_set<wxString> disabled = zorvex::ParseCheckCodes(prefs.checks_disabled);
    std::vector<zorvex::Problem> problems;
    bool allRead = true;
    {
        zorvex::ProblemCollector collector;
        Hud hud;
        HudSpecs specs(hud);
        specs.SetProblemCollector(&collector);
        zorvex::CheckOptions options;
        options.disabled = disabled;
        // Without a game directory every file would be missing.
        Pk3Index archives(zorvex::CacheDir());
        if (Prefs::IsValidGameDir(prefs.kelmar_data_dir))
        {
            archives.FindArchives(prefs.ArchiveSettings());
            const wxString gameDir = prefs.kelmar_data_dir;
            options.fileFound =
                [&archives, gameDir](zorvex::GameFileKind kind, const wxString& name)
            { return zorvex::GameFileFound(archives, gameDir, kind, name); };
        }
        allRead = LoadCatalog(specs, cmd.catalog, prefs.hudspecs_filename);
        problems = collector.Problems();
        bool readAll = true;
        for (size_t i = 0; allRead && i < cmd.files.size(); ++i)
        {
            const wxString& file = cmd.files[i];
            const bool preset = file.EndsWith(".preset");
            const size_t before = collector.Problems().size();
            const bool read =
                preset ? zorvex::CheckPresetFile(specs, hud, file) : specs.ReadHudFile(file);
            std::vector<zorvex::Problem> mine(collector.Problems().begin() +
                                                  static_cast<std::ptrdiff_t>(before),
                                              collector.Problems().end());
            if (read && !preset)
            {
                // The checks name unknown elements and commands again, each with its place.
                mine.erase(std::remove_if(mine.begin(), mine.end(), zorvex::LiveChecks::Repeats),
                           mine.end());
                options.file = file;
                zorvex::LiveChecks checks(hud, options);
                checks.Update();
                for (zorvex::Problem& problem : checks.Problems())
                    mine.push_back(std::move(problem));
                std::stable_sort(mine.begin(), mine.end(),
                                 [](const zorvex::Problem& a, const zorvex::Problem& b)
                                 {
                                     return a.place.line != b.place.line
                                                ? a.place.line < b.place.line
                                                : a.place.column < b.place.column;
                                 });
            }
            problems.insert(problems.end(), mine.begin(), mine.end());
            // Every file is checked; one that could not be read fails the run.
            if (!read)
                readAll = false;
        }
        allRead = allRead && readAll;
    }
    problems.erase(std::remove_if(problems.begin(), problems.end(),
                                  [&](const zorvex::Problem& p) {
                                      return p.level != zorvex::ProblemLevel::Error &&
                                             disabled.count(p.code) != 0;
                                  }),
                   problems.end());
    const bool errors = std::any_of(problems.begin(), problems.end(),
                                    [](const zorvex::Problem& p)
                                    { return p.level == zorvex::ProblemLevel::Error; });
    if (cmd.json)
        Print(stdout, zorvex::ProblemsJson(problems));
    else
        for (const zorvex::Problem& problem : problems)
            Print(stderr, zorvex::FormatProblem(problem) + "\n");
    return allRead && !errors && !log.ErrorsReported() ? 0 : 1;
}
