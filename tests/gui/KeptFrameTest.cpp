#include "AppTest.h"
#include "Pictures.h"
#include "app/FileCommands.h"
#include "edit/ElementStateCommand.h"
#include "edit/RectCommand.h"
#include "hud/HudItem.h"
#include "render/OpenGLRenderer.h"
#include "render/RendererHolder.h"
#include "render/Timeline.h"

#include <random>
#include <string>
#include <vector>

// The OpenGL view keeps its last frame and draws again only where the notifications since
// said something changed. Whatever happened, what it shows must be what a whole new frame
// shows, pixel for pixel.
class KeptFrameTest : public AppTest
{
protected:
    void SetUp() override
    {
        const wxString background = UseDemoGame(scratch);
        WriteConfig("kelmar_data_dir=" ZORVEX_BUILD_DIR "/demo\nbackground_filepath=" +
                    background.utf8_string() + "\nrenderer=2\nreload_last_opened=0\n");
        Start();
        ASSERT_TRUE(
            Frame().GetFileCommands().Open(Doc(), ZORVEX_BUILD_DIR "/demo/vrel/hud/demo_full.cfg"));
        for (const Hud::ItemPtr& item : Doc().Items())
            if (auto* element = dynamic_cast<HudItem*>(item.get()); element && item->IsDrawable())
                (element->GetType() == HIT_TEXT ? texts : others).push_back(element);
        ASSERT_FALSE(texts.empty());
        ASSERT_TRUE(Renderer().Capture().IsOk());
    }

    OpenGLRenderer& Renderer()
    {
        return dynamic_cast<OpenGLRenderer&>(*wxGetApp().GetRendererHolder()->GetActive());
    }
    UndoHistory& History() { return *wxGetApp().GetCommandProcessor(); }

    // The view as it draws it now, against a whole new frame.
    void ExpectAsWhole(const std::string& after)
    {
        const wxImage kept = Renderer().Capture();
        Renderer().Refresh();
        const wxImage whole = Renderer().Capture();
        ASSERT_TRUE(kept.IsOk() && whole.IsOk()) << after;
        EXPECT_EQ(CountDifferentPixels(kept, whole, 0), 0) << "after " << after;
    }

    void Edit(HudItem& element, const ElementStateCommand::Change& change)
    {
        History().Submit(new ElementStateCommand(element, "edit", change));
    }

    TempDir scratch;
    std::vector<HudItem*> texts;
    std::vector<HudItem*> others;
};

// Moves, resizes, colours, text sizes and alignments (text reaching past its rectangle),
// switching elements off and on, selections, undo and redo, moments of the messages timeline
// and elements given a time, one or two at a time between looks at the view.
TEST_F(KeptFrameTest, EditsSelectionsUndoAndRedoLeaveWhatAWholeFrameDraws)
{
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&](int low, int high)
    { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int step = 0; step < 200 && !HasFailure(); ++step)
    {
        auto& pool = pick(0, 1) ? texts : others;
        HudItem& element = *pool[static_cast<size_t>(pick(0, static_cast<int>(pool.size()) - 1))];
        std::string what = element.GetName().utf8_string();
        switch (pick(0, 10))
        {
        case 0:
            History().Submit(RectCommand::MoveBy(element, pick(-60, 60), pick(-60, 60)).release());
            what += " moved";
            break;
        case 1:
            History().Submit(
                RectCommand::ResizeBy(element, pick(-20, 40), pick(-20, 40)).release());
            what += " resized";
            break;
        case 2:
        {
            const ColourValue colour(pick(0, 10) / 10.0f, pick(0, 10) / 10.0f, 0.5f,
                                     pick(2, 10) / 10.0f);
            Edit(element, [colour](HudItem& e) { e.SetColor(colour); });
            what += " coloured";
            break;
        }
        case 3:
        {
            const int size = pick(4, 40);
            const wxChar align = "LCR"[pick(0, 2)];
            Edit(element,
                 [size, align](HudItem& e)
                 {
                     e.SetPointsize(size);
                     e.SetTextalign(align);
                 });
            what += " text size and alignment";
            break;
        }
        case 4:
        {
            const bool enabled = !element.IsEnabled();
            Edit(element, [enabled](HudItem& e) { e.SetEnabled(enabled); });
            what += " switched";
            break;
        }
        case 5:
            Doc().SetSelection({&element}, &element);
            what += " selected alone";
            break;
        case 6:
            Doc().Select(element, !element.IsSelected());
            what += " selection toggled";
            break;
        case 7:
            if (History().CanUndo())
                History().Undo();
            what = "undo";
            break;
        case 9:
        {
            // Seldom "show all", else a few frames of the timeline playing from a moment
            // anywhere on it or past its end.
            const Moment moment =
                pick(0, 4) ? Moment(pick(-100, LongestTime(Doc()) + 500)) : Moment();
            RendererHolder& holder = *wxGetApp().GetRendererHolder();
            holder.SetMoment(moment);
            for (int frame = pick(0, 3); moment && frame > 0; --frame)
            {
                ASSERT_TRUE(Renderer().Capture().IsOk());
                holder.SetMoment(*holder.GetMoment() + 16);
            }
            what = moment ? "playing from " + std::to_string(*moment) : std::string("show all");
            break;
        }
        case 10:
        {
            const int time = pick(100, 4000);
            const ColourValue fade(pick(0, 10) / 10.0f, 0.2f, pick(0, 10) / 10.0f,
                                   pick(0, 10) / 10.0f);
            Edit(element,
                 [time, fade](HudItem& e)
                 {
                     e.SetTime(time);
                     e.SetFade(fade);
                 });
            what += " given a time of " + std::to_string(time);
            break;
        }
        default:
            if (History().CanRedo())
                History().Redo();
            what = "redo";
            break;
        }
        if (pick(0, 1))
            ExpectAsWhole(what);
    }
    ExpectAsWhole("the last step");
}

// While the timeline plays, the selected elements go over a frame the view did not keep: a
// translucent one over outlines and text must blend into the same pixels as over a whole frame.
TEST_F(KeptFrameTest, ASelectionOverThePlayingTimelineLooksAsOverAWholeFrame)
{
    // The status bar's dark strip, made to reach past the right edge, over its counters
    // and bars.
    HudItem* strip = others.empty() ? nullptr : others.front();
    ASSERT_TRUE(strip && strip->GetName() == "PreDecorate" && strip->EffectiveFill());
    History().Submit(RectCommand::ResizeBy(*strip, 27, 11).release());
    Doc().SetSelection({strip}, strip);
    ExpectAsWhole("the strip selected");
    RendererHolder& holder = *wxGetApp().GetRendererHolder();
    for (const int moment : {0, 16, 32})
    {
        holder.SetMoment(moment);
        ASSERT_TRUE(Renderer().Capture().IsOk());
    }
    holder.SetMoment(48);
    ExpectAsWhole("frames of the timeline");
    ExpectAsWhole("the timeline paused");
}

// The view learns nothing of the document while another renderer shows it, and a new
// screen shape changes every pixel.
TEST_F(KeptFrameTest, AfterAShapeOrRendererSwitchTheViewShowsTheDocumentAsItIsNow)
{
    auto& element = dynamic_cast<HudItem&>(*Doc().FindByName("StatusBar_HealthCount"));
    ASSERT_TRUE(RunMenu(MainFrame::ID_SHAPE_16_9));
    History().Submit(RectCommand::MoveBy(element, 30, 20).release());
    ExpectAsWhole("a new shape and a move");

    const wxImage before = Renderer().Capture();
    ASSERT_TRUE(RunMenu(MainFrame::ID_RENDERER_TEXT));
    History().Submit(RectCommand::MoveBy(element, -50, 40).release());
    Edit(element, [](HudItem& e) { e.SetColor(ColourValue(1, 0, 0, 1)); });
    ASSERT_TRUE(RunMenu(MainFrame::ID_RENDERER_OPENGL));
    EXPECT_GT(CountDifferentPixels(Renderer().Capture(), before, 0), 0);
    ExpectAsWhole("edits in the text view");

    ASSERT_TRUE(RunMenu(MainFrame::ID_SHAPE_4_3));
    History().Undo();
    ExpectAsWhole("the shape back and an undo");
    EXPECT_TRUE(log.Entries().empty()) << Messages();
}
