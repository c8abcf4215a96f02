#include "edit/ElementStateCommand.h"
#include "edit/RectCommand.h"
#include "edit/RemoveCommand.h"
#include "edit/ReorderCommand.h"
#include "edit/UndoHistory.h"
#include "hud/Hud.h"
#include "hud/HudFileWriter.h"
#include "hud/HudItem.h"
#include "hud/HudSpecs.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

// The history against a model of what it must do, on real files, without windows: random
// edits (moves, resizes, typed fields that merge, switching on and off, removal, reordering),
// undos, redos, saves and reloads. After every step the document shows the text of the step
// it stands at, and the modified mark tells whether that is the saved one.
namespace
{
const wxString kCatalog = ZORVEX_FIXTURES "/../../data/hudspecs/100.dat";

// The document as the writer stores it, without the line that holds the date.
std::string Text(const Hud& hud)
{
    wxString text;
    wxStringOutputStream out(&text);
    wxTextOutputStream stream(out);
    WriteHud(hud, stream);
    const std::string all = text.utf8_string();
    return all.substr(all.find('\n') + 1);
}

class HistoryModel
{
public:
    HistoryModel(const wxString& fixture, unsigned seed) : specs(hud), history(hud), random(seed)
    {
        specs.LoadFile(kCatalog);
        replaced = hud.replaced.Connect([this] { history.ClearCommands(); });
        Reload(fixture);
    }

    // One random action, then the check of where the document stands.
    void Step(int index)
    {
        const int action = Pick(0, 99);
        if (action < 15)
            Undo();
        else if (action < 27)
            Redo();
        else if (action < 33)
            Save();
        else if (action < 35)
            ReloadSaved();
        else if (action < 55)
            Type();
        else if (action < 70)
            Submit(RectCommand::MoveBy(*Element(), NonZero(), NonZero()).release());
        else if (action < 78)
            Submit(RectCommand::ResizeBy(*Element(), NonZero(), NonZero()).release());
        else if (action < 88)
        {
            auto* element = dynamic_cast<HudItem*>(Element());
            const bool enable = !element->IsEnabled();
            Submit(new ElementStateCommand(*element, "switch",
                                           [enable](HudItem& e) { e.SetEnabled(enable); }));
        }
        else if (action < 94 && hud.Count() > 1)
            Submit(new RemoveCommand(hud, *Element(), "remove"));
        else
            Submit(new ReorderCommand(hud, *Element(), static_cast<size_t>(Pick(0, 5)), "reorder"));
        Check(index);
    }

    // Undo back to the start gives the document as read; redo to the end gives the last one.
    void CheckEnds()
    {
        while (history.CanUndo())
            history.Undo();
        EXPECT_EQ(Text(hud), states.front());
        EXPECT_EQ(hud.IsModified(), lost || saved != 0);
        while (history.CanRedo())
            history.Redo();
        EXPECT_EQ(Text(hud), states.back());
        EXPECT_EQ(hud.IsModified(), lost || saved != states.size() - 1);
    }

    size_t Steps() const { return states.size(); }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    int NonZero() { return Pick(0, 1) ? Pick(1, 9) : -Pick(1, 9); }
    IHudItem* Element()
    {
        return hud.Items()[static_cast<size_t>(Pick(0, static_cast<int>(hud.Count()) - 1))].get();
    }

    void Reload(const wxString& path)
    {
        ASSERT_TRUE(specs.ReadHudFile(path)) << path;
        Loaded();
    }

    void ReloadSaved()
    {
        specs.ReadHudText(wxString::FromUTF8(savedText), "saved.cfg");
        Loaded();
    }

    void Loaded()
    {
        history.SetSavePoint();
        states = {Text(hud)};
        position = 0;
        saved = 0;
        lost = false;
        savedText = states.front();
        typing = {};
    }

    void Save()
    {
        history.SetSavePoint();
        saved = position;
        lost = false;
        savedText = Text(hud);
        typing = {};
    }

    void Undo()
    {
        if (position > 0)
            --position;
        history.Undo();
        typing = {};
    }

    void Redo()
    {
        if (position + 1 < states.size())
            ++position;
        history.Redo();
        typing = {};
    }

    // A new step: the ones after the current go, the save point with them.
    void Stored()
    {
        if (!lost && saved > position)
            lost = true;
        states.resize(position + 1);
        states.push_back(Text(hud));
        ++position;
    }

    void Submit(wxCommand* command)
    {
        ASSERT_TRUE(history.Submit(command));
        Stored();
        typing = {};
    }

    // Keystrokes in a field: in the field typed last on the same element they join its step.
    void Type()
    {
        auto* element =
            dynamic_cast<HudItem*>(typing.element && Pick(0, 2) ? typing.element : Element());
        const int field = typing.element == element && Pick(0, 2) ? typing.field : Pick(1, 3);
        const int value = Pick(0, 999);
        const wxString image = wxString::Format("icons/i%d", value);
        ElementStateCommand::Submit(history, *element, "type", field,
                                    [field, value, image](HudItem& e)
                                    {
                                        if (field == 1)
                                            e.SetTime(value);
                                        else if (field == 2)
                                            e.SetImage(image);
                                        else
                                            e.SetPointsize(value % 40 + 1);
                                    });
        if (typing.element == element && typing.field == field)
            states[position] = Text(hud);
        else
            Stored();
        typing = {element, field};
    }

    void Check(int index)
    {
        SCOPED_TRACE(testing::Message() << "step " << index);
        ASSERT_EQ(Text(hud), states[position]);
        const bool dirty = lost || saved != position;
        ASSERT_EQ(hud.IsModified(), dirty);
        if (!hud.IsModified())
        {
            ASSERT_EQ(Text(hud), savedText);
        }
    }

    struct Typing
    {
        HudItem* element = nullptr;
        int field = 0;
    };

    Hud hud;
    HudSpecs specs;
    UndoHistory history;
    Connection replaced;
    std::mt19937 random;
    // The text at each step of the history; the document stands at `position`.
    std::vector<std::string> states;
    size_t position = 0;
    // The step of the save point, unless the save point was cut away.
    size_t saved = 0;
    bool lost = false;
    std::string savedText;
    Typing typing;
};
} // namespace

TEST(UndoHistoryPropertyTest, MarkFollowsTheSavePointThroughRandomSessions)
{
    LogCapture log;
    const char* const fixtures[] = {"/writer/player.cfg", "/render/texts.cfg",
                                    "/render/usericons.cfg", "/writer/commented.cfg"};
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u})
    {
        const wxString fixture = ZORVEX_FIXTURES + wxString(fixtures[seed % 4]);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << fixture);
        HistoryModel model(fixture, seed);
        for (int step = 0; step < 300 && !testing::Test::HasFatalFailure(); ++step)
            model.Step(step);
        if (testing::Test::HasFatalFailure())
            return;
        model.CheckEnds();
    }
}

// The history's own cases, one per fault it once had.
TEST(UndoHistoryPropertyTest, SavePointCutAwayOrMergedIntoLeavesTheDocumentModified)
{
    LogCapture log;
    Hud hud;
    HudSpecs specs(hud);
    specs.LoadFile(kCatalog);
    UndoHistory history(hud);
    ASSERT_TRUE(specs.ReadHudFile(ZORVEX_FIXTURES "/writer/player.cfg"));
    history.SetSavePoint();
    IHudItem& element = *hud.Items().front();
    auto* item = dynamic_cast<HudItem*>(&element);

    // Saved after one step, undone, another step cuts the saved one: undoing that step gives
    // a document that is not the saved one.
    history.Submit(RectCommand::MoveBy(element, 10, 0).release());
    history.SetSavePoint();
    history.Undo();
    history.Submit(RectCommand::MoveBy(element, -10, 0).release());
    history.Undo();
    EXPECT_TRUE(hud.IsModified());

    // Saved before any step, every step undone, a new one: undoing it is the saved state.
    history.ClearCommands();
    history.SetSavePoint();
    history.Submit(RectCommand::MoveBy(element, 3, 0).release());
    history.Undo();
    history.Submit(RectCommand::MoveBy(element, 0, 3).release());
    history.Undo();
    EXPECT_FALSE(hud.IsModified());

    // Keystrokes after a save start a step of their own.
    ElementStateCommand::Submit(history, *item, "type", 1, [](HudItem& e) { e.SetTime(1500); });
    history.SetSavePoint();
    ElementStateCommand::Submit(history, *item, "type", 1, [](HudItem& e) { e.SetTime(0); });
    history.Undo();
    EXPECT_EQ(item->GetTime(), 1500);
    EXPECT_FALSE(hud.IsModified());
    history.Redo();
    EXPECT_EQ(item->GetTime(), 0);
    EXPECT_TRUE(hud.IsModified());
}
