#pragma once

class MainFrame;
class RendererHolder;
class UndoHistory;
struct FrameServices;

// Gives the preview its editing behaviour: mouse and keys of the panels and the keys pressed
// anywhere in the main window reach it through `holder`, its moves and resizes go to `history`, and
// the main window's menu commands and its closing first end a drag in progress, so that they never
// act on elements the drag holds. The keys and commands go to the renderers `services` hold
// at the time: none once the close sequence ended them.
void SetUpViewInput(MainFrame& frame, RendererHolder& holder, UndoHistory& history,
                    const FrameServices& services);
