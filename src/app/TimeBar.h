#pragma once

#include "hud/Notifier.h"
#include "render/Timeline.h"

#include <functional>
#include <vector>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

class Hud;
class wxButton;
class wxSlider;
class wxStaticText;
class wxToggleButton;

// The time bar under the preview: plays the messages timeline of the document (elements with
// a time appear at 0, fade and vanish), pauses it at any moment, and goes back to "show all",
// the drawing without the timeline, where it starts. Its controls: "Play"/"Pause", "Restart",
// a slider from 0 to the longest time of the drawable elements, the moment shown, and "Show
// all". The moment is view state: the bar hands each moment to `show` and never changes the
// document, so playing neither marks it modified nor enters the undo history.
class TimeBar : public wxPanel
{
public:
    // Follows the longest time of `hud` as it is edited and read; calls `show` with every
    // moment it draws, none for "show all".
    TimeBar(wxWindow* parent, Hud& hud, std::function<void(Moment)> show);

    // Plays on from the moment shown, from 0 after "show all" or at the end; pauses while
    // playing. Nothing to play while no drawable element has a time.
    void TogglePlay();
    // Plays from 0.
    void Restart();
    // Pauses at `ms`, within the timeline.
    void ShowMoment(int ms);
    // Pauses and draws every element as it stands.
    void ShowAll();

    bool IsPlaying() const { return timer.IsRunning(); }
    Moment GetMoment() const { return moment; }
    // The longest time of the drawable elements in ms: where playing stops.
    int Length() const { return length; }

private:
    void Play(int from);
    void Pause();
    void Tick();
    // A moment of the timeline is shown (none: show all), and the controls say so.
    void Present(Moment at);
    // The document changed: the timeline takes its new length, and a moment past it moves
    // to its end.
    void LengthMayHaveChanged();
    void UpdateControls();

    Hud& hud;
    std::function<void(Moment)> show;
    Moment moment;
    int length = 0;
    // While playing: the moment playing started from, and the real time since.
    int playedFrom = 0;
    wxStopWatch clock;
    wxTimer timer;
    wxButton* playButton = nullptr;
    wxButton* restartButton = nullptr;
    wxSlider* slider = nullptr;
    wxStaticText* position = nullptr;
    wxToggleButton* showAllButton = nullptr;
    std::vector<Connection> connections;
};
