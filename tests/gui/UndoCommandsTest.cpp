#include "AppTest.h"
#include "app/FileCommands.h"
#include "edit/MoveCommand.h"
#include "edit/MoveToCommand.h"
#include "edit/ResizeCommand.h"
#include "support/ElementBuilder.h"

#include <functional>
#include <memory>
#include <wx/cmdproc.h>
#include <wx/menu.h>

namespace
{
struct RectState
{
    HudRect own;
    uint32_t has;
    HudRect shown;
};

RectState StateOf(const IHudItem& item)
{
    return RectState{item.GetRawRect(), item.GetHas(), item.GetRect()};
}

void ExpectState(const IHudItem& item, const RectState& expected)
{
    EXPECT_EQ(item.GetRawRect(), expected.own);
    EXPECT_EQ(item.GetHas(), expected.has);
    EXPECT_EQ(item.GetRect(), expected.shown);
}
} // namespace

TEST(UndoCommandsTest, DoUndoRedoRestoreTheRectangleAndTheHasMaskExactly)
{
    using Factory = std::function<wxCommand*(IHudItem&)>;
    struct Case
    {
        const char* label;
        bool inherits; // the element takes its rectangle from an inheriter
        Factory make;
        const char* name;
        HudRect after;
    };
    const Case cases[] = {
        {"move by", false, [](IHudItem& e) { return new MoveCommand(e, 5, -3); }, "move Item",
         HudRect{15, 17, 30, 40}},
        {"move to", false,
         [](IHudItem& e) {
             return new MoveToCommand(e, HudPoint{1, 2});
         },
         "move Item", HudRect{1, 2, 30, 40}},
        {"resize", false, [](IHudItem& e) { return new ResizeCommand(e, 4, 6); }, "resize Item",
         HudRect{10, 20, 34, 46}},
        {"resize clamped at 0", false, [](IHudItem& e) { return new ResizeCommand(e, -50, -1); },
         "resize Item", HudRect{10, 20, 0, 39}},
        {"move an inheriting element", true, [](IHudItem& e) { return new MoveCommand(e, 1, 1); },
         "move Item", HudRect{101, 201, 50, 20}},
        {"resize an inheriting element", true,
         [](IHudItem& e) { return new ResizeCommand(e, -10, 0); }, "resize Item",
         HudRect{100, 200, 40, 20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Hud hud;
        HudItem* inheriter = AddItem(hud, "!DEFAULT", HIO_INHERITER, HIH_RECT);
        inheriter->ParseCommand("rect", "100 200 50 20");
        HudItem* item = AddItem(hud, "Item", 0, HIH_COLOR);
        if (!c.inherits)
            item->ParseCommand("rect", "10 20 30 40");
        const RectState before = StateOf(*item);
        wxCommandProcessor history;

        ASSERT_TRUE(history.Submit(c.make(*item)));
        EXPECT_EQ(history.GetUndoMenuLabel().BeforeFirst('\t'), "&Undo " + wxString(c.name));
        EXPECT_EQ(item->GetRect(), c.after);
        EXPECT_TRUE(item->GetHas() & HIH_RECT);
        const RectState done = StateOf(*item);

        ASSERT_TRUE(history.Undo());
        ExpectState(*item, before);
        EXPECT_EQ(history.GetRedoMenuLabel().BeforeFirst('\t'), "&Redo " + wxString(c.name));
        ASSERT_TRUE(history.Redo());
        ExpectState(*item, done);
        ASSERT_TRUE(history.Undo());
        ExpectState(*item, before);
    }
}

TEST(UndoCommandsTest, UndoAfterADragPutsTheElementWhereTheDragBegan)
{
    Hud hud;
    HudItem* item = AddItem(hud, "Item", 0, HIH_RECT);
    item->ParseCommand("rect", "10 20 30 40");
    wxCommandProcessor history;
    // A drag moves the element live, puts it back at its start and submits the target.
    item->MoveTo(300, 300);
    item->MoveTo(10, 20);
    history.Submit(new MoveToCommand(*item, 296, 310));
    hud.SetModified(false);

    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(item->GetRawRect(), (HudRect{10, 20, 30, 40}));
    EXPECT_TRUE(hud.IsModified());
}

class UndoHistoryTest : public AppTest
{
};

TEST_F(UndoHistoryTest, ReplacingTheDocumentLeavesNothingToUndo)
{
    WriteConfig(QuietConfig());
    Start();
    wxCommandProcessor& history = *wxGetApp().GetCommandProcessor();
    for (const auto& replace :
         std::vector<std::function<void()>>{
             [this] { ASSERT_TRUE(FileCommands::Open(Doc(), ZORVEX_FIXTURES "/cli/good.cfg")); },
             [this]
             {
                 Doc().SetModified(false);
                 RunMenu(wxID_NEW);
             },
             [this] { FileCommands::Open(Doc(), home.Path() + "/missing.cfg"); }})
    {
        IHudItem& element = *Doc().Items().front();
        ASSERT_TRUE(history.Submit(new MoveCommand(element, 1, 1)));
        ASSERT_TRUE(history.Submit(new ResizeCommand(element, 1, 1)));
        ASSERT_TRUE(history.Undo());
        ASSERT_TRUE(history.CanRedo());

        log.Clear();
        replace();

        EXPECT_FALSE(history.CanUndo());
        EXPECT_FALSE(history.CanRedo());
        EXPECT_FALSE(history.Undo());
        EXPECT_FALSE(history.Redo());
        EXPECT_FALSE(Frame().GetEditMenu()->IsEnabled(wxID_UNDO));
    }
}
