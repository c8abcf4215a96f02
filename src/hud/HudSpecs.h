#pragma once

#include "hud/ElementSpec.h"
#include "hud/HudFileReader.h"

#include <memory>
#include <unordered_map>
#include <vector>
#include <wx/string.h>

class Hud;
class HudItem;
namespace zorvex
{
class ProblemCollector;
}
class IHudItem;

// The element catalog: which elements the game knows and how each is created, drawn, written
// and inherited. Also the factory of elements, and the home of the HUD file reader, which
// fills the one document it is bound to.
class HudSpecs
{
public:
    explicit HudSpecs(Hud& document);
    // The entries of `catalog`, bound to another document (a scratch one that reads text
    // before it goes into the open document); without a problem collector.
    HudSpecs(const HudSpecs& catalog, Hud& document);

    // Chooses the catalog file in the "hudspecs" directories of the program data folder
    // `programDir` and of the user and reads it: the file named by `setting` (the user's
    // "hudspecs_filename") when it is not empty, otherwise the newest. False when no file was
    // found or it could not be read.
    bool Load(const wxString& programDir, const wxString& setting);
    // Reads exactly this catalog file, replacing the entries.
    bool LoadFile(const wxString& path);
    // Reads catalog text held in memory, replacing the entries; `path` names it in messages.
    void LoadText(const wxString& text, const wxString& path);

    // The first entry whose name equals `name` ignoring case, or none.
    const ElementSpec* FindSpec(const wxString& name) const;
    // A new element of the entry, owned by the caller: multiplied when the entry says so.
    std::unique_ptr<HudItem> CreateItem(const ElementSpec& spec) const;
    // Replaces the document's elements by one new element per entry, in catalog order, and
    // marks it modified.
    void NewDocument(bool disableAll);

    const std::vector<ElementSpec>& Specs() const { return specs; }
    // The catalog file read last (the path given to LoadFile or LoadText).
    const wxString& File() const { return catalogFile; }
    // Names of the definitions that allow several instances, in catalog order.
    const std::vector<wxString>& MultiInstanceNames() const { return multiInstanceNames; }

    // While set, the readers of HUD files, presets and catalogs tell `problems` where they
    // are, so that each message it collects carries its file, line, column and element.
    void SetProblemCollector(zorvex::ProblemCollector* problems) { collector = problems; }
    zorvex::ProblemCollector* Collector() const { return collector; }

    // Reads a HUD file into the document. False when the file could not be read (the
    // document then holds every catalog element, disabled) or a parse error abandoned it (a
    // new document).
    bool ReadHudFile(const wxString& path);
    // The same for HUD text held in memory; `path` names it in messages.
    bool ReadHudText(const wxString& text, const wxString& path);

private:
    class NameIndex;

    void Clear();
    // NewDocument's work, inside a replacement already under way.
    void FillNewDocument(bool disableAll);
    void AddSpec(ElementSpec spec);
    void ReadCatalogLine(const wxString& line, const wxString& path, wxString& desc);
    void DefineElement(const wxString& name, const wxString& value, const wxString& path,
                       const wxString& desc);
    // Reads the blocks of joined text, giving each element the comments of its blocks and the
    // document those after the last block; their texts are moved there.
    void ReadBlocks(const wxString& text, const std::vector<zorvex::BlockSpan>& blocks,
                    std::vector<zorvex::SourceComment>& comments,
                    const std::vector<zorvex::JoinedLine>& origins);
    IHudItem* ElementForBlock(const wxString& name, NameIndex& index, bool& unknownElements);

    Hud& hud;
    wxString catalogFile;
    std::vector<ElementSpec> specs;
    // Lower-case name -> index of the first entry of that name, and of the last entry of
    // that name that allows several instances (the one a repeat line copies).
    std::unordered_map<wxString, size_t> firstSpec;
    std::unordered_map<wxString, size_t> lastMultiSpec;
    std::vector<wxString> multiInstanceNames;
    zorvex::ProblemCollector* collector = nullptr;
};
