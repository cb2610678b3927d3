// The window: its design-time layout, start-up, the initial screen, the grid and the quit button.
#pragma once

#include "ui/form.h"

namespace kadan {

// The properties the window has before start-up runs: captions, places, colours, start states.
void ApplyWindowLayout(Form1& f);

// Start-up (the window's Load event), run once before the window is first shown.
void FormLoad(Form1& f);

// Brings the board back to the lesson's starting figure.
void ShowInitialScreen(Form1& f);

// Lays the 1 m grid over the board and shows it.
void BuildGrid(Form1& f);

// Click behaviours of "初期画面", "方眼" and "終了".
void Command1Click(Form1& f, int index);
void Command4Click(Form1& f, int index);
void EndClick(Form1& f, int index);

}  // namespace kadan
