#include "board/board.h"
#include "layout/layout.h"
#include "memo/memo.h"

namespace kadan {

void FormLoad(Form1& f) {
    f.pixelScale = true;
    f.kokuban.pixelScale = true;
    BuildGrid(f);
    f.state.memoMode = 0;
    f.state.penColorIndex = kPenRed;
    f.fig.Text2.top = 100;
    f.fig.Text2.left = 30;
    f.fig.Text2.width = 89;
    for (auto& o : f.Option1) o.enabled = false;
    f.kokuban.penWidth = 5;
    f.fig.Shape2.visible = false;
    ShowInitialScreen(f);
}

void ShowInitialScreen(Form1& f) {
    Figure& g = f.fig;
    BoardState& s = f.state;

    f.kokuban.raster->Clear();
    g.Text1[0].visible = false;
    g.Text1[1].visible = false;
    g.Text2.visible = false;
    SetCheckValue(f, f.Check1, 0);
    SetCheckValue(f, f.Check2, 0);
    f.Command5[1].enabled = false;

    s.AX = 150;
    s.AY = 100;
    s.BX = 150;
    s.BY = 580;
    s.CX = 750;
    s.CY = 580;
    s.DX = 750;
    s.DY = 100;

    auto place = [](Label& l, double left, double top) {
        l.left = static_cast<float>(left);
        l.top = static_cast<float>(top);
    };
    place(g.Label4[0], s.AX - 15, s.AY - 35);
    place(g.Label4[1], s.BX - 15, s.BY);
    place(g.Label4[2], s.CX + 2, s.CY);
    place(g.Label4[3], s.DX + 2, s.DY - 35);
    place(g.Label5[0], s.AX + (s.DX - s.AX) / 2 - 21, s.AY - 32);
    place(g.Label5[1], s.AX - 47, s.AY + (s.BY - s.AY) / 2 - 22);

    g.Shape5.left = static_cast<float>(s.AX);
    g.Shape5.width = static_cast<float>(s.CX - s.AX);
    g.Shape5.top = static_cast<float>(s.AY);
    g.Shape5.height = static_cast<float>(s.CY - s.AY);

    RectShape& v0 = g.Shape3[0];
    RectShape& h0 = g.Shape4[0];
    v0.left = kStartV0Left;
    v0.width = kStartRoadWidth;
    const double underV0 = (static_cast<double>(v0.width) - 50) / 2 + v0.left;
    g.Label5[2].top = 590;
    g.Label5[2].left = static_cast<float>(underV0);
    g.Text1[0].top = 590;
    g.Text1[0].left = static_cast<float>(underV0);
    h0.top = kStartH0Top;
    h0.height = kStartRoadWidth;
    const double besideH0 = static_cast<double>(h0.height) / 2 + h0.top - 15;
    g.Label5[3].top = static_cast<float>(besideH0);
    g.Label5[3].left = 760;
    g.Text1[1].top = static_cast<float>(besideH0);
    g.Text1[1].left = 760;
    g.Text1[0].width = 70;
    g.Text1[0].text = "1";
    g.Text1[1].width = 70;
    g.Text1[1].text = "1";
    g.Text2.text = "63";

    for (std::size_t i = 0; i < 6; ++i) {
        g.Line1(i).visible = false;
        g.Line4(i).visible = false;
        g.Line5(i).visible = false;
    }
    PlaceAndShowMaskPair(f, 0, 0);

    for (int i = 1; i <= 2; ++i) {
        g.Shape3[i].visible = false;
        g.Shape4[i].visible = false;
    }
    for (int i = 1; i <= 4; ++i) SetCheckValue(f, f.Check3[i], 0);
    RefreshRoadChecks(f);
    s.dragMode = drag::kNone;
    // The equation follows the area readout's reset text, for the roads now left.
    UpdateEquationLine(f);
}

void BuildGrid(Form1& f) {
    LineFamily& rows = f.fig.Line2;
    LineFamily& cols = f.fig.Line3;
    rows(0).x1 = 0;
    rows(0).y1 = 39;
    rows(0).x2 = 925;
    rows(0).y2 = 39;
    rows(0).visible = true;
    for (std::size_t i = 1; i <= 10; ++i) {
        LineSegment& l = rows.Create(i);
        l.x1 = 0;
        l.y1 = static_cast<float>(60.0 * i + rows(0).y1);
        l.x2 = 925;
        l.y2 = static_cast<float>(60.0 * i + rows(0).y1);
        l.visible = true;
    }
    cols(0).x1 = 29;
    cols(0).y1 = 0;
    cols(0).x2 = 29;
    cols(0).y2 = 685;
    cols(0).visible = true;
    for (std::size_t i = 1; i <= 14; ++i) {
        LineSegment& l = cols.Create(i);
        l.x1 = static_cast<float>(60.0 * i + cols(0).x1);
        l.y1 = 0;
        l.x2 = static_cast<float>(60.0 * i + cols(0).x1);
        l.y2 = 685;
        l.visible = true;
    }
    f.state.gridShown = 1;
}

void Command1Click(Form1& f, int) {
    ShowInitialScreen(f);
}

void Command4Click(Form1& f, int) {
    const bool show = f.state.gridShown == 0;
    for (auto& l : f.fig.Line2.members) l.visible = show;
    for (auto& l : f.fig.Line3.members) l.visible = show;
    f.Command4.bold = show;
    f.state.gridShown = show ? 1 : 0;
}

void EndClick(Form1& f, int) {
    f.quitRequested = true;
}

}  // namespace kadan
