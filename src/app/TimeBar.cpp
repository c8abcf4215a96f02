/*
 * Maps real time to a moment between 0 and the longest element time. Playing, seeking, restarting
 * and showing all set the timer first and then go through Present, which stores the moment,
 * refreshes the controls and hands the moment to the callback; pausing only stops the timer. Edits
 * of the document can change the length while playing goes on. The controls are derived from the
 * moment, the length and the timer, so they must be refreshed after one of these changes.
 */
#include "app/TimeBar.h"

#include "hud/Hud.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

namespace
{
// About sixty frames a second.
const int kFrameMs = 16;
const char* const kNothingToPlay = "no element has a time";

// Sets the label only when it differs: a new label may lay the bar out again.
void SetLabelOf(wxWindow& window, const wxString& label)
{
    if (window.GetLabel() != label)
        window.SetLabel(label);
}

// 1234 ms reads "1.23".
wxString Seconds(int ms)
{
    return wxString::Format("%.2f", ms / 1000.0);
}
} // namespace

TimeBar::TimeBar(wxWindow* parent, Hud& document, std::function<void(Moment)> showMoment)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "time_bar"),
      hud(document), show(std::move(showMoment)), timer(this)
{
    playButton = new wxButton(this, wxID_ANY, "Play", wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "time_play");
    restartButton = new wxButton(this, wxID_ANY, "Restart", wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "time_restart");
    slider = new wxSlider(this, wxID_ANY, 0, 0, 1, wxDefaultPosition, wxDefaultSize,
                          wxSL_HORIZONTAL, wxDefaultValidator, "time_slider");
    position = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxST_NO_AUTORESIZE | wxALIGN_RIGHT, "time_position");
    // Room for the longest text, so that the bar does not move while it plays.
    const wxSize playing = position->GetTextExtent("000.00 / 000.00 s ");
    const wxSize idle = position->GetTextExtent(kNothingToPlay);
    position->SetMinSize(wxSize(std::max(playing.x, idle.x), std::max(playing.y, idle.y)));
    showAllButton = new wxToggleButton(this, wxID_ANY, "Show all", wxDefaultPosition, wxDefaultSize,
                                       0, wxDefaultValidator, "time_show_all");

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(playButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    row->Add(restartButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    row->Add(slider, 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    row->Add(position, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    row->Add(showAllButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    SetSizer(row);

    playButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TogglePlay(); });
    restartButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Restart(); });
    slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { ShowMoment(slider->GetValue()); });
    // Releasing the button shows the slider's moment, which is 0 then, as UpdateControls moves the
    // slider there while everything is shown.
    showAllButton->Bind(wxEVT_TOGGLEBUTTON,
                        [this](wxCommandEvent& event)
                        {
                            if (event.IsChecked())
                                ShowAll();
                            else
                                ShowMoment(slider->GetValue());
                        });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });

    const auto changed = [this] { LengthMayHaveChanged(); };
    connections.push_back(hud.itemInserted.Connect([changed](IHudItem&, size_t) { changed(); }));
    connections.push_back(hud.itemRemoved.Connect([changed](IHudItem&, size_t) { changed(); }));
    connections.push_back(hud.itemMoved.Connect([changed](IHudItem&) { changed(); }));
    connections.push_back(
        hud.itemChanged.Connect([changed](IHudItem&, uint32_t, const HudRect&) { changed(); }));
    connections.push_back(hud.replaced.Connect(changed));
    // `show` is not called here: the bar starts with no moment, and only the controls are filled
    // in.
    length = LongestTime(hud);
    UpdateControls();
}

void TimeBar::TogglePlay()
{
    // A pause leaves `moment` at the last tick, so the next press resumes there: with a length of
    // 3000, a moment of 1200 goes on from 1200, while 3000 starts over at 0.
    if (IsPlaying())
        Pause();
    else if (!moment || *moment >= length)
        Play(0);
    else
        Play(*moment);
}

void TimeBar::Restart()
{
    Play(0);
}

void TimeBar::Play(int from)
{
    if (length <= 0)
        return;
    playedFrom = from;
    clock.Start();
    // The timer has to run before Present, since UpdateControls picks the "Pause" label from
    // IsPlaying().
    timer.Start(kFrameMs);
    Present(from);
}

void TimeBar::Pause()
{
    timer.Stop();
    UpdateControls();
}

void TimeBar::Tick()
{
    const long elapsed = clock.Time();
    // The moment comes from the clock, not from counting ticks, so late ticks do not slow playing
    // down. With a length of 3000 and playing from 1000, 500 ms elapsed give 1500, and 2100 ms
    // give 3000, not 3100.
    const int at = elapsed >= length - playedFrom ? length : playedFrom + static_cast<int>(elapsed);
    // Playing stops at the end, where every element with a time has vanished.
    if (at >= length)
        timer.Stop();
    // Comes after the stop, so that at the end the button already reads "Play".
    Present(at);
}

void TimeBar::ShowMoment(int ms)
{
    timer.Stop();
    Present(std::clamp(ms, 0, length));
}

void TimeBar::ShowAll()
{
    timer.Stop();
    Present(std::nullopt);
}

void TimeBar::Present(Moment at)
{
    moment = at;
    UpdateControls();
    show(moment);
}

void TimeBar::LengthMayHaveChanged()
{
    const int longest = LongestTime(hud);
    if (longest == length)
        return;
    length = longest;
    if (length <= 0)
    {
        ShowAll();
        return;
    }
    // If the bar is playing, the timer runs on after this, and the next Tick finds the time used
    // up and stops at the new end.
    if (moment && *moment > length)
        Present(length);
    else
        UpdateControls();
}

void TimeBar::UpdateControls()
{
    const bool playable = length > 0;
    SetLabelOf(*playButton, IsPlaying() ? "Pause" : "Play");
    playButton->Enable(playable);
    restartButton->Enable(playable);
    slider->Enable(playable);
    // An empty timeline still gets the range 0 to 1, so that the slider's ends never coincide.
    if (slider->GetMax() != std::max(length, 1))
    {
        slider->SetRange(0, std::max(length, 1));
        // The arrows step a tenth of a second, Page Up and Down a second; a new range resets
        // the steps.
        slider->SetLineSize(100);
        slider->SetPageSize(1000);
    }
    if (slider->GetValue() != moment.value_or(0))
        slider->SetValue(moment.value_or(0));
    // SetValue sends no toggle event, so this does not call back into ShowAll or ShowMoment.
    if (showAllButton->GetValue() != !moment)
        showAllButton->SetValue(!moment);
    if (!playable)
        SetLabelOf(*position, kNothingToPlay);
    else if (!moment)
        SetLabelOf(*position, "all / " + Seconds(length) + " s");
    else
        SetLabelOf(*position, Seconds(*moment) + " / " + Seconds(length) + " s");
}
