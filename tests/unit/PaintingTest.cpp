// What every painted control draws, held on the simulated desktop's
// recording canvas: the class library paints once, through the canvas, and
// each backend only puts the calls on its surface.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "PlainForm.h"
#include "RecordingCanvas.h"
#include "SimBackend.h"
#include "SimPeer.h"
#include "StdCtrls.h"
#include "WindowFrame.h"

using toolkit::sim::CanvasCall;
using toolkit::sim::RecordingCanvas;

namespace {

// Characters 10 pixels tall: "Go" is 11 wide and its cell 12 tall on the
// recording canvas, "Stop" 22 wide.
constexpr const char* kLayout = R"(
object Main: TPlainForm
  ClientWidth = 300
  ClientHeight = 200
  Font.Height = -10
  object Panel: TPanel
    Left = 0
    Top = 0
    Width = 100
    Height = 40
    Caption = 'Stop'
  end
  object Label: TLabel
    Left = 0
    Top = 50
    Width = 60
    Height = 20
    AutoSize = False
    Caption = 'Go'
  end
  object Button: TSpeedButton
    Left = 0
    Top = 80
    Width = 80
    Height = 25
    Flat = True
    Caption = 'Go'
  end
  object Image: TImage
    Left = 0
    Top = 110
    Width = 50
    Height = 50
    Picture.Resource = 'pictures/divider.jpg'
  end
end)";

std::string Colour(TColor c) {
  switch (c) {
    case clBtnFace: return "face";
    case clWindowText: return "text";
    case toolkit::kEdgeLight: return "light";
    case toolkit::kEdgeDark: return "dark";  // also clGray
    default: break;
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(c));
  return hex;
}

std::string Rect(const TRect& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

// One call as a line of the table below.
std::string Describe(const CanvasCall& call) {
  switch (call.kind) {
    case CanvasCall::kFill: return "fill " + Rect(call.rect) + " " + Colour(call.color);
    case CanvasCall::kText:
      return "text '" + call.text + "' in " + Rect(call.rect) + " at " + std::to_string(call.text_at.X) + "," +
             std::to_string(call.text_at.Y) + " " + Colour(call.color);
    case CanvasCall::kPicture: return "picture " + Rect(call.rect);
    case CanvasCall::kLine: {
      char line[96];
      std::snprintf(line, sizeof line, "line %g,%g-%g,%g %g ", call.x0, call.y0, call.x1, call.y1, call.width);
      return line + Colour(call.color);
    }
  }
  return "?";
}

// The four edge lines of a 1-pixel edge inside `r`, as `top_left` and
// `bottom_right` colour them.
std::vector<std::string> EdgeLines(const TRect& r, const char* top_left, const char* bottom_right) {
  const std::string tl = top_left, br = bottom_right;
  return {"fill " + Rect({r.Left, r.Top, r.Right, r.Top + 1}) + " " + tl,
          "fill " + Rect({r.Left, r.Top, r.Left + 1, r.Bottom}) + " " + tl,
          "fill " + Rect({r.Left, r.Bottom - 1, r.Right, r.Bottom}) + " " + br,
          "fill " + Rect({r.Right - 1, r.Top, r.Right, r.Bottom}) + " " + br};
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

class PaintingTest : public ::testing::Test {
 protected:
  toolkit::sim::SimBackend sim;
  TApplication app{sim};
  TPlainForm* form = NewForm<TPlainForm>(&app, kLayout);
  TPanel* panel = Find<TPanel>("Panel");
  TLabel* label = Find<TLabel>("Label");
  TSpeedButton* button = Find<TSpeedButton>("Button");
  TImage* image = Find<TImage>("Image");

  template <class C>
  C* Find(const char* name) {
    auto* found = dynamic_cast<C*>(form->FindComponent(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  void SetUp() override {
    app.Dispatch([&] { form->Show(); });
  }

  // What the control's peer paints, after a handler ran `change`.
  std::vector<CanvasCall> PaintAfter(TControl* control, const std::function<void()>& change, double density = 1.0) {
    app.Dispatch(change);
    RecordingCanvas canvas(density);
    const toolkit::sim::SimPeer* peer = sim.PeerOf(control);
    EXPECT_NE(peer, nullptr) << control->Name();
    if (peer) peer->Paint(canvas);
    return canvas.Calls();
  }
};

// A control, a change a handler makes to it, and what it draws after.
struct ControlCase {
  const char* state;
  TControl* control;
  std::function<void()> change;
  std::vector<std::string> drawn;
};

std::vector<std::string> Described(const std::vector<CanvasCall>& calls) {
  std::vector<std::string> lines;
  for (const CanvasCall& call : calls) lines.push_back(Describe(call));
  return lines;
}

}  // namespace

// Each painted control in each of its states: the fill, the two edges and
// the caption's place across and down, in the order they are drawn.
TEST_F(PaintingTest, EachControlDrawsItsStates) {
  const TRect panel_rect{0, 0, 100, 40};
  const TRect label_rect{0, 0, 60, 20};
  const TRect button_rect{0, 0, 80, 25};
  const std::vector<ControlCase> cases = {
      {"panel: raised, caption centred across and down", panel, [] {},
       Join({{"fill 0,0,100,40 face"}, EdgeLines(panel_rect, "light", "dark"),
             {"text 'Stop' in 0,0,100,40 at 39,14 text"}})},
      {"panel: lowered outside, raised inside", panel,
       [&] {
         panel->SetBevelOuter(TBevelCut::bvLowered);
         panel->SetBevelInner(TBevelCut::bvRaised);
       },
       Join({{"fill 0,0,100,40 face"}, EdgeLines(panel_rect, "dark", "light"),
             EdgeLines({1, 1, 99, 39}, "light", "dark"), {"text 'Stop' in 0,0,100,40 at 39,14 text"}})},
      {"panel: no bevels, no caption, its own colour", panel,
       [&] {
         panel->SetBevelOuter(TBevelCut::bvNone);
         panel->SetCaption("");
         panel->SetColor(clRed);
       },
       {"fill 0,0,100,40 #0000FF"}},
      {"label: left, at the top", label, [] {},
       {"fill 0,0,60,20 face", "text 'Go' in " + Rect(label_rect) + " at 0,0 text"}},
      {"label: right-justified", label, [&] { label->SetAlignment(TAlignment::taRightJustify); },
       {"fill 0,0,60,20 face", "text 'Go' in " + Rect(label_rect) + " at 49,0 text"}},
      {"label: centred across", label, [&] { label->SetAlignment(TAlignment::taCenter); },
       {"fill 0,0,60,20 face", "text 'Go' in " + Rect(label_rect) + " at 24,0 text"}},
      {"label: see-through", label, [&] { label->SetTransparent(true); },
       {"text 'Go' in " + Rect(label_rect) + " at 0,0 text"}},
      {"flat button: no edge until the pointer is over it", button, [] {},
       {"text 'Go' in " + Rect(button_rect) + " at 34,6 text"}},
      {"flat button: raised under the pointer", button, [&] { button->MouseEnter(); },
       Join({EdgeLines(button_rect, "light", "dark"), {"text 'Go' in " + Rect(button_rect) + " at 34,6 text"}})},
      {"button: sunken while pressed", button, [&] { button->MouseDown(); },
       Join({EdgeLines(button_rect, "dark", "light"), {"text 'Go' in " + Rect(button_rect) + " at 34,6 text"}})},
      {"button: raised when not flat", button, [&] { button->SetFlat(false); },
       Join({EdgeLines(button_rect, "light", "dark"), {"text 'Go' in " + Rect(button_rect) + " at 34,6 text"}})},
      {"button: disabled, its caption gray", button, [&] { button->SetEnabled(false); },
       {"text 'Go' in " + Rect(button_rect) + " at 34,6 dark"}},
      {"button: a caption wider than the button, centred on it", button, [&] { button->SetCaption("Stop Stop Stop Stop"); },
       {"text 'Stop Stop Stop Stop' in " + Rect(button_rect) + " at -12,6 text"}},
  };
  for (const ControlCase& c : cases) {
    EXPECT_EQ(Described(PaintAfter(c.control, c.change)), c.drawn) << c.state;
    // The next case from the layout's own state.
    app.Dispatch([&] {
      panel->SetBevelOuter(TBevelCut::bvRaised);
      panel->SetBevelInner(TBevelCut::bvNone);
      panel->SetCaption("Stop");
      panel->SetColor(clBtnFace);
      label->SetAlignment(TAlignment::taLeftJustify);
      label->SetTransparent(false);
      button->MouseUp(false);
      button->MouseLeave();
      button->SetFlat(true);
      button->SetEnabled(true);
      button->SetCaption("Go");
    });
  }
}

// A picture at its own size from the corner: on a dense display its
// double-density drawing, and the picture itself where it has none.
TEST_F(PaintingTest, PicturesAtSingleAndDoubleDensity) {
  const TPicture& loaded = image->Picture();
  ASSERT_FALSE(loaded.Empty());
  auto plain = std::make_shared<TRasterImage>();
  plain->width = 3;
  plain->height = 2;
  plain->pixels.assign(6, 0xFF000000u);
  struct Case {
    const char* state;
    double density;
    bool own_drawing;  // the picture without a double-density drawing
    bool dense_expected;
  };
  const std::vector<Case> cases = {
      {"single density", 1.0, false, false},
      {"double density", 2.0, false, true},
      {"a density between", 1.25, false, true},
      {"double density, no dense drawing", 2.0, true, false},
  };
  for (const Case& c : cases) {
    // The image's look as its peer mirrored it, or with a picture of its own.
    toolkit::PaintedLook look = sim.PeerOf(image)->Look();
    if (c.own_drawing) look.picture.SetImage(plain);
    RecordingCanvas canvas(c.density);
    look.Paint(canvas, {50, 50});
    const std::vector<CanvasCall>& calls = canvas.Calls();
    ASSERT_EQ(calls.size(), 1u) << c.state;
    const TPicture& picture = look.picture;
    EXPECT_EQ(Describe(calls[0]), "picture " + Rect(Bounds(0, 0, picture.Width(), picture.Height()))) << c.state;
    const TRasterImage* expected = c.dense_expected ? picture.Image2x().get() : picture.Image().get();
    EXPECT_EQ(calls[0].image, expected) << c.state;
    if (c.dense_expected) {
      EXPECT_EQ(calls[0].image->width, 2 * picture.Width()) << c.state;
    }
  }
}

// What cannot be drawn draws nothing, and nothing fails: a control with no
// room, a picture that failed to decode, a look painted after its control
// went.
TEST_F(PaintingTest, NothingToDrawDrawsNothing) {
  auto broken = std::make_shared<TRasterImage>();  // what a failed decode leaves: no pixels
  const std::vector<ControlCase> cases = {
      {"no width", panel, [&] { panel->SetBounds(0, 0, 0, 40); }, {}},
      {"no height", label, [&] { label->SetBounds(0, 50, 60, 0); }, {}},
      {"one pixel: no room for edges", panel, [&] { panel->SetBounds(0, 0, 1, 1); },
       {"fill 0,0,1,1 face", "text 'Stop' in 0,0,1,1 at -10,-5 text"}},
  };
  for (const ControlCase& c : cases) EXPECT_EQ(Described(PaintAfter(c.control, c.change)), c.drawn) << c.state;

  for (auto drawing : {broken, std::shared_ptr<TRasterImage>()}) {
    toolkit::PaintedLook look = sim.PeerOf(image)->Look();
    look.picture.SetImage(drawing);
    for (double density : {1.0, 2.0}) {
      RecordingCanvas canvas(density);
      look.Paint(canvas, {50, 50});
      EXPECT_TRUE(canvas.Calls().empty()) << (drawing ? "no pixels" : "no picture") << " at " << density;
    }
  }

  // A look outlives its control: the peer paints what it last mirrored.
  toolkit::PaintedLook kept = sim.PeerOf(panel)->Look();
  app.Dispatch([&] { delete panel; });
  RecordingCanvas canvas;
  kept.Paint(canvas, {-5, 10});
  kept.Paint(canvas, {10, -5});
  EXPECT_TRUE(canvas.Calls().empty());
}

// Text placed at a point (where a surface cannot align text itself) lies as
// the platforms align it: by half the room, in whole pixels, and the top
// when not centred down.
TEST(PlaceText, AcrossAndDown) {
  const TRect r{10, 20, 110, 60};
  const toolkit::TTextExtent extent{31, 13, 10};
  struct Case {
    TAlignment across;
    bool down;
    TPoint at;
    int indent = 0;
  };
  const std::vector<Case> cases = {
      {TAlignment::taLeftJustify, false, {10, 20}}, {TAlignment::taRightJustify, false, {79, 20}},
      {TAlignment::taCenter, false, {44, 20}},      {TAlignment::taLeftJustify, true, {10, 33}},
      {TAlignment::taCenter, true, {44, 33}},       {TAlignment::taRightJustify, true, {79, 33}},
      {TAlignment::taLeftJustify, false, {13, 20}, 3}, {TAlignment::taRightJustify, false, {76, 20}, 3},
      {TAlignment::taCenter, false, {44, 20}, 3},
  };
  for (const Case& c : cases) {
    const TPoint at = toolkit::PlaceText(r, extent, {c.across, c.down, c.indent});
    EXPECT_EQ(at, c.at) << static_cast<int>(c.across) << " down " << c.down << " indent " << c.indent;
  }
}

TEST(TRect, ContainsAndIntersect) {
  const TRect r{10, 20, 30, 40};
  EXPECT_TRUE(r.Contains({10, 20}));
  EXPECT_TRUE(r.Contains({29, 39}));
  EXPECT_FALSE(r.Contains({30, 20}));
  EXPECT_FALSE(r.Contains({10, 40}));
  EXPECT_FALSE(r.Contains({9, 25}));
  EXPECT_FALSE((TRect{5, 5, 5, 10}.Contains({5, 5})));
  EXPECT_EQ(r.Intersect({25, 0, 100, 25}), (TRect{25, 20, 30, 25}));
  EXPECT_TRUE(r.Intersect({30, 20, 50, 40}).IsEmpty());
  EXPECT_TRUE(r.Intersect({0, 0, 5, 5}).IsEmpty());
}

// What each control states to assistive technology, which every backend
// maps to its platform's roles: a picture is a decoration with no name, a
// label lets the pointer through, and only a button has an action, which
// clicks it once when it can be clicked.
TEST_F(PaintingTest, EachControlStatesItsRoleNameAndAction) {
  struct Case {
    TControl* control;
    TAccessibleRole role;
    std::string name;
    bool action;
    bool pointer_transparent;
  };
  const std::vector<Case> cases = {
      {panel, TAccessibleRole::arPane, "Stop", false, false},
      {label, TAccessibleRole::arStaticText, "Go", false, true},
      {image, TAccessibleRole::arGraphic, "", false, false},
      {button, TAccessibleRole::arPushButton, "Go", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.control->AccessibleRole(), c.role) << c.control->Name();
    EXPECT_EQ(c.control->AccessibleName(), c.name) << c.control->Name();
    EXPECT_EQ(c.control->HasDefaultAction(), c.action) << c.control->Name();
    EXPECT_EQ(c.control->PointerTransparent(), c.pointer_transparent) << c.control->Name();
  }

  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  app.Dispatch([&] { button->DoDefaultAction(); });
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sim.PeerOf(button)->Look().outer_edge, toolkit::Edge::kNone) << "released again";
  app.Dispatch([&] {
    button->SetEnabled(false);
    button->DoDefaultAction();
    button->SetEnabled(true);
    button->SetVisible(false);
    button->DoDefaultAction();
  });
  EXPECT_EQ(clicks, 1) << "a disabled or hidden button is not pressed";
}

// The frame the class library draws where no window system does: the border,
// the title bar in the colour of an active or an inactive window, the title
// left of the close box, and the close box, its cross moved with it when
// pressed.
TEST(WindowFrame, ActiveInactiveAndPressed) {
  const TSize size{200, 100};
  const toolkit::FrameExtents extents{3, 25, 3, 3};
  // The title's cell is 14 tall, centred down the 21 of the bar.
  const auto frame = [&](TColor bar, const char* box_top_left, const char* box_bottom_right, double cross_at_x,
                         double cross_at_y) {
    char cross[2][96];
    std::snprintf(cross[0], sizeof cross[0], "line %g,%g-%g,%g 1.6 #000000", cross_at_x - 4, cross_at_y - 3.5,
                  cross_at_x + 3, cross_at_y + 3.5);
    std::snprintf(cross[1], sizeof cross[1], "line %g,%g-%g,%g 1.6 #000000", cross_at_x + 3, cross_at_y - 3.5,
                  cross_at_x - 4, cross_at_y + 3.5);
    return Join({{"fill 0,0,200,100 face"}, EdgeLines({0, 0, 200, 100}, "light", "dark"),
                 {"fill 2,2,198,23 " + Colour(bar), "text 'Зорвела' in 5,2,177,23 at 6,5 light",
                  "fill 179,4,195,18 face"},
                 EdgeLines({179, 4, 195, 18}, box_top_left, box_bottom_right), {cross[0], cross[1]}});
  };
  struct Case {
    const char* state;
    bool active;
    bool close_pressed;
    std::vector<std::string> drawn;
  };
  const std::vector<Case> cases = {
      {"active", true, false, frame(toolkit::kActiveTitle, "light", "dark", 187, 11)},
      {"inactive", false, false, frame(toolkit::kInactiveTitle, "light", "dark", 187, 11)},
      {"close box pressed", true, true, frame(toolkit::kActiveTitle, "dark", "light", 188, 12)},
  };
  for (const Case& c : cases) {
    const toolkit::TWindowFrame window{extents, "Зорвела", c.active, c.close_pressed};
    EXPECT_EQ(window.CloseBox(size), (TRect{179, 4, 195, 18})) << c.state;
    RecordingCanvas canvas;
    window.Paint(canvas, size);
    EXPECT_EQ(Described(canvas.Calls()), c.drawn) << c.state;
  }
  // A window too narrow for its title shows none of it, and one of no size
  // draws nothing.
  RecordingCanvas narrow;
  toolkit::TWindowFrame{extents, "Зорвела", true, false}.Paint(narrow, {20, 40});
  for (const CanvasCall& call : narrow.Calls()) EXPECT_NE(call.kind, CanvasCall::kText) << Describe(call);
  RecordingCanvas none;
  toolkit::TWindowFrame{extents, "Зорвела", true, false}.Paint(none, {0, 0});
  EXPECT_TRUE(none.Calls().empty());
}
