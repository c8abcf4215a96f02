/*
 * Builds the catalog of element definitions from one .dat file, then creates elements and new
 * documents from it. Load chooses the file, LoadFile reads it and LoadText feeds it line by line
 * to ReadCatalogLine, which passes definitions to DefineElement; definitions and repeat lines both
 * end in AddSpec. The entries sit in `specs` in file order, and the two maps hold positions in
 * that vector under lower-case names, so the three must change together.
 */
#include "hud/HudSpecs.h"

#include "hud/Constants.h"
#include "hud/Hud.h"
#include "hud/HudItem.h"
#include "hud/HudItemMult.h"
#include "hud/NumberScanner.h"
#include "hud/Paths.h"
#include "hud/Problem.h"
#include "hud/StringUtil.h"
#include "hud/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

namespace
{
// Files matching "*.dat" directly in `dir`, sorted, so that the choice between equal names
// does not depend on the order in which the file system lists them.
std::vector<wxString> CatalogFiles(const wxString& dir)
{
    // A directory that is missing or cannot be opened simply adds no files. `dir` must end in a
    // separator, as names are appended to it directly.
    std::vector<wxString> files;
    if (!wxDir::Exists(dir))
        return files;
    wxDir listing(dir);
    if (!listing.IsOpened())
        return files;
    wxString name;
    for (bool more = listing.GetFirst(&name, "*.dat", wxDIR_FILES); more;
         more = listing.GetNext(&name))
        files.push_back(dir + name);
    std::sort(files.begin(), files.end());
    return files;
}

// An option that takes no argument and only sets a bit. Keywords in the table must be lower case,
// because DefineElement lowers the file's word before comparing.
struct FlagOption
{
    const char* keyword;
    uint32_t option;
};

const FlagOption kFlagOptions[] = {
    {"short", HIO_SHORT},
    {"enablealways", HIO_ENABLEALWAYS},
    {"drawnever", HIO_DRAWNEVER},
    {"drawalways", HIO_DRAWALWAYS},
    {"inheriter", HIO_INHERITER},
    {"noinherit", HIO_NOINHERIT},
    {"multdependalign", HIO_MULTDEPENDALIGN},
};

struct TypeName
{
    const char* name;
    ElementType type;
};

const TypeName kTypeNames[] = {
    {"icon", HIT_ICON}, {"usericon", HIT_USERICON},     {"text", HIT_TEXT},
    {"bar", HIT_BAR},   {"weaponlist", HIT_WEAPONLIST},
};
} // namespace

HudSpecs::HudSpecs(Hud& document) : hud(document) {}

// Takes over a loaded catalog for another document without reading the file again. The positions
// in the maps stay valid because `specs` is copied in the same order.
HudSpecs::HudSpecs(const HudSpecs& catalog, Hud& document)
    : hud(document), catalogFile(catalog.catalogFile), specs(catalog.specs),
      firstSpec(catalog.firstSpec), lastMultiSpec(catalog.lastMultiSpec),
      multiInstanceNames(catalog.multiInstanceNames)
{
}

void HudSpecs::Clear()
{
    specs.clear();
    firstSpec.clear();
    lastMultiSpec.clear();
    multiInstanceNames.clear();
}

// A file named in the setting is looked for in the program's directory first, then in the user's,
// and there is no fallback to another file if both lack it. The old catalog is cleared at the
// start, so a failure leaves no entries.
bool HudSpecs::Load(const wxString& programDataDir, const wxString& setting)
{
    Clear();
    const wxString programDir = programDataDir + "/hudspecs/";
    const wxString userDir = zorvex::UserDataDir() + "/hudspecs/";
    wxString chosen;
    if (!setting.empty())
    {
        if (wxFileExists(programDir + setting))
            chosen = programDir + setting;
        else if (wxFileExists(userDir + setting))
            chosen = userDir + setting;
        else
        {
            wxLogError("%s", "Cannot find `" + userDir + setting +
                                 "' which you (supposedly) manually set in your configfile "
                                 "(hudspecs_file). Make sure it only contains the filename "
                                 "(e.g. '135.dat').");
            return false;
        }
    }
    else
    {
        std::vector<wxString> files = CatalogFiles(programDir);
        for (const wxString& file : CatalogFiles(userDir))
            files.push_back(file);
        // A single file is taken whatever its name; the comparison below only decides between
        // several. Letters sort after digits there, so custom.dat beats 135.dat.
        if (files.size() == 1)
            chosen = files.front();
        else
        {
            // Names compare as text, so 99.dat beats 135.dat; ties keep the earlier file,
            // which puts the program's directory before the user's.
            wxString best = "0";
            for (const wxString& file : files)
            {
                // Only the bare name is compared, or the directory would decide. Without a
                // separator, npos + 1 wraps to 0 and the whole string is kept.
                const wxString name = file.substr(file.find_last_of("/\\") + 1);
                if (name.CmpNoCase(best) > 0)
                {
                    best = name;
                    chosen = file;
                }
            }
        }
        if (chosen.empty())
        {
            wxLogError("Cannot find any hudspecs file. Try re-installing and if this doesn't "
                       "fix it contact the author.");
            return false;
        }
    }
    return LoadFile(chosen);
}

bool HudSpecs::LoadFile(const wxString& path)
{
    Clear();
    wxString text;
    if (!zorvex::ReadTextFile(path, text))
        return false;
    LoadText(text, path);
    return true;
}

void HudSpecs::LoadText(const wxString& text, const wxString& path)
{
    Clear();
    catalogFile = path;
    if (collector)
        collector->SetFile(path);
    // Lives across the lines: a description directive holds for the definitions after it until the
    // next one replaces it.
    wxString desc;
    const std::vector<wxString> lines = zorvex::SplitLines(text);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (collector)
        {
            const wxString& line = lines[i];
            const size_t first = line.find_first_not_of(zorvex::kTrimSet);
            const wxString name = zorvex::Trim(line.substr(0, line.find('=')), zorvex::kTrimSet);
            // Line and column count from 1, and a blank line gets column 1. A line without "="
            // gives its whole text as the name. The place is set before ReadCatalogLine so that it
            // already applies to whatever that call logs.
            collector->SetPlace(zorvex::SourcePlace{i + 1, first == wxString::npos ? 1 : first + 1},
                                name, "catalog");
        }
        ReadCatalogLine(lines[i], path, desc);
    }
}

// `emplace` keeps the position of the first entry of a name, while the assignment moves
// lastMultiSpec on to the newest. With a multi-instance name defined at 5 and repeated at 6,
// firstSpec stays 5 and lastMultiSpec becomes 6. Both use the size before push_back, which is the
// position the entry will get.
void HudSpecs::AddSpec(ElementSpec spec)
{
    const wxString key = spec.name.Lower();
    firstSpec.emplace(key, specs.size());
    if (spec.options & HIO_NOTUNIQ)
        lastMultiSpec[key] = specs.size();
    specs.push_back(std::move(spec));
}

void HudSpecs::ReadCatalogLine(const wxString& rawLine, const wxString& path, wxString& desc)
{
    const wxString line = zorvex::Trim(rawLine, zorvex::kTrimSet);
    if (line.empty() || line[0] == '#')
        return;
    // Only the first "=" separates name and options; later ones belong to options such as
    // type=icon.
    const size_t equals = line.find('=');
    if (equals == wxString::npos)
    {
        // A repeat line: one more entry like the last multi-instance definition of the name.
        const auto found = lastMultiSpec.find(line.Lower());
        if (found == lastMultiSpec.end())
        {
            wxLogWarning("%s", "Found invalid element in hudspecs file (`" + path +
                                   "'): no previous item found that specifies the options "
                                   "for `" +
                                   line + "', ignoring.");
            return;
        }
        // AddSpec takes its argument by value, so the entry is copied before push_back can move
        // the vector's storage; a reference into `specs` would not survive that. The copy keeps
        // the description of its original, not the current one.
        AddSpec(specs[found->second]);
        return;
    }
    const wxString key = zorvex::Trim(line.substr(0, equals), zorvex::kTrimSet);
    const wxString value = line.substr(equals + 1);
    // Directives never become elements, and those other than the description are skipped without a
    // warning.
    if (key.StartsWith(zorvex::kDirectivePrefix))
    {
        if (key == zorvex::kDescKey)
            desc = value;
        return;
    }
    DefineElement(key, value, path, desc);
}

void HudSpecs::DefineElement(const wxString& name, const wxString& value, const wxString& path,
                             const wxString& desc)
{
    ElementSpec spec;
    spec.name = name;
    spec.desc = desc;
    const wxString options = zorvex::Trim(value, " \"'");
    size_t start = 0;
    // For "short:type=icon" the first round takes 0 to 5 and goes on at 6; the second ends at 15,
    // the length, so start becomes 16 and the loop stops. Empty pieces, as in "a::b", are skipped,
    // and an empty value still defines an element with default settings.
    while (start <= options.length())
    {
        size_t end = options.find(':', start);
        if (end == wxString::npos)
            end = options.length();
        const wxString option = options.substr(start, end - start);
        start = end + 1;
        if (option.empty())
            continue;
        const size_t equals = option.find('=');
        const wxString keyword = zorvex::Trim(option.substr(0, equals), zorvex::kTrimSet);
        const wxString argument = equals == wxString::npos
                                      ? wxString()
                                      : zorvex::Trim(option.substr(equals + 1), zorvex::kTrimSet);
        const wxString lower = keyword.Lower();
        const auto flag = std::find_if(std::begin(kFlagOptions), std::end(kFlagOptions),
                                       [&](const FlagOption& f) { return lower == f.keyword; });
        if (flag != std::end(kFlagOptions))
            spec.options |= flag->option;
        else if (lower == "enable")
            spec.enable = true;
        else if (lower == "notuniqa")
        {
            spec.options |= HIO_NOTUNIQ;
            multiInstanceNames.push_back(name);
        }
        else if (lower == "multheight")
        {
            NumberScanner(argument).Int(spec.multheight);
            // This bit, like HIO_MULTWIDTH, is what makes CreateItem build a HudItemMult, which
            // uses the counts.
            spec.options |= HIO_MULTHEIGHT;
        }
        else if (lower == "multwidth")
        {
            NumberScanner(argument).Int(spec.multwidth);
            spec.options |= HIO_MULTWIDTH;
        }
        else if (lower == "overwrites")
        {
            // Scanned into an int first, so a value that cannot be read leaves the mask alone. The
            // cast back keeps the bits: -1 sets all 32.
            int overwrites = static_cast<int>(spec.overwrites);
            if (NumberScanner(argument).Int(overwrites))
                spec.overwrites = static_cast<uint32_t>(overwrites);
        }
        else if (lower == "type")
        {
            // A name not in the table leaves the type as it was, with no warning.
            const wxString typeName = argument.Lower();
            for (const TypeName& known : kTypeNames)
                if (typeName == known.name)
                    spec.type = known.type;
        }
        else if (lower == "text")
        {
            // ":" separates options, so a text writes it as ";".
            spec.text = argument;
            // A sample text of 10;30 becomes 10:30.
            spec.text.Replace(";", ":");
        }
        else if (lower == "icon")
            spec.icon = argument;
        else
            wxLogError("%s", "Found unknown option `" + keyword + "' for element `" + name +
                                 "' in hudspec file (`" + path + "'), was ignored.");
    }
    AddSpec(std::move(spec));
}

// Ignores case and returns the first definition of the name, never a repeat. The pointer leads
// into `specs`, so it must not be kept across a Load or Clear.
const ElementSpec* HudSpecs::FindSpec(const wxString& name) const
{
    const auto found = firstSpec.find(name.Lower());
    return found == firstSpec.end() ? nullptr : &specs[found->second];
}

// One of the three options is enough for the multiplied class, whose GetRect handles both the
// counts and the alignment. The caller owns the result.
std::unique_ptr<HudItem> HudSpecs::CreateItem(const ElementSpec& spec) const
{
    if (spec.options & (HIO_MULTHEIGHT | HIO_MULTWIDTH | HIO_MULTDEPENDALIGN))
        return std::make_unique<HudItemMult>(spec);
    return std::make_unique<HudItem>(spec);
}

void HudSpecs::NewDocument(bool disableAll)
{
    // A named local, so that it lives until FillNewDocument has finished.
    Hud::Replacing replacing(hud);
    FillNewDocument(disableAll);
}

void HudSpecs::FillNewDocument(bool disableAll)
{
    hud.Clear();
    // Adds one element per entry in catalog order, repeats included, so a name defined once and
    // repeated twice appears three times.
    for (const ElementSpec& spec : specs)
    {
        IHudItem& item = hud.Append(CreateItem(spec));
        if (disableAll)
            item.SetEnabled(false);
    }
    hud.SetModified();
}
