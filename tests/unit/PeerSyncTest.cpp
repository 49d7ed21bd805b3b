// The sync that turns what a handler changed into a backend's peers, held on
// the simulated desktop's peers, which record what they are told.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "PlainForm.h"
#include "SimBackend.h"
#include "SimPeer.h"
#include "StdCtrls.h"

namespace toolkit {
// Names the facets in a failure's message.
void PrintTo(const Facets& facets, std::ostream* out) {
  const std::pair<Facet, const char*> names[] = {
      {Facet::kLook, "look"},   {Facet::kText, "text"},     {Facet::kPlacement, "placement"},
      {Facet::kVisibility, "visibility"}, {Facet::kInput, "input"}, {Facet::kParent, "parent"},
      {Facet::kFace, "face"},   {Facet::kKind, "kind"}};
  const char* gap = "";
  *out << "{";
  for (const auto& [facet, name] : names)
    if (facets.Has(facet)) {
      *out << gap << name;
      gap = " ";
    }
  *out << "}";
}
}  // namespace toolkit

using toolkit::Facet;
using toolkit::Facets;
using toolkit::sim::Ms;
using toolkit::sim::PeerEvent;

namespace {

// A window whose controls stack, from the bottom: Title (graphic), Back
// (windowed, holding Label below Button), Front (windowed).
constexpr const char* kLayout = R"(
object Main: TPlainForm
  ClientWidth = 300
  ClientHeight = 200
  object Back: TPanel
    Left = 0
    Top = 0
    Width = 200
    Height = 100
    object Label: TLabel
      Left = 5
      Top = 5
      Caption = 'words'
    end
    object Button: TSpeedButton
      Left = 5
      Top = 40
      Width = 80
      Height = 25
      Caption = 'Go'
    end
  end
  object Title: TLabel
    Left = 210
    Top = 5
    Caption = 'title'
  end
  object Front: TPanel
    Left = 100
    Top = 50
    Width = 150
    Height = 100
  end
end)";

class PeerSyncTest : public ::testing::Test {
 protected:
  toolkit::sim::SimBackend sim;
  TApplication app{sim};
  TPlainForm* form = NewForm<TPlainForm>(&app, kLayout);
  TPanel* back = Find<TPanel>(form, "Back");
  TPanel* front = Find<TPanel>(form, "Front");
  TLabel* label = Find<TLabel>(form, "Label");
  TLabel* title = Find<TLabel>(form, "Title");
  TSpeedButton* button = Find<TSpeedButton>(form, "Button");

  template <class C>
  static C* Find(TForm* owner, const char* name) {
    auto* found = dynamic_cast<C*>(owner->FindComponent(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  void SetUp() override { sim.RecordPeers(true); }

  // Runs `handler` as every event handler of the program runs: the sync
  // follows it.
  void Handle(const std::function<void()>& handler) { app.Dispatch(handler); }

  // The controls the log names for events of `kind`, in order.
  std::vector<std::string> Told(PeerEvent::Kind kind) const {
    std::vector<std::string> names;
    for (const PeerEvent& e : sim.PeerLog())
      if (e.kind == kind) names.push_back(e.control->Name());
    return names;
  }
  // What the peers were told to mirror, in order: each control's name with
  // the facets it was told of.
  std::vector<std::pair<std::string, Facets>> Mirrored() const {
    std::vector<std::pair<std::string, Facets>> told;
    for (const PeerEvent& e : sim.PeerLog())
      if (e.kind == PeerEvent::kMirrored) told.emplace_back(e.control->Name(), e.facets);
    return told;
  }
  // Where in the log the first event of `kind` for `control` is, or -1.
  long Position(PeerEvent::Kind kind, const TControl* control) const {
    const auto& log = sim.PeerLog();
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].kind == kind && log[i].control == control) return static_cast<long>(i);
    return -1;
  }
  const toolkit::Peer* ParentPeerOf(const TControl* control) const {
    const toolkit::sim::SimPeer* peer = sim.PeerOf(control);
    return peer ? peer->Parent() : nullptr;
  }
};

// Nothing reaches a peer while the handler runs; then every change does,
// topmost first: a later sibling before an earlier one, a windowed control
// before the graphic ones beside it, a child before its parent.
TEST_F(PeerSyncTest, ChangesReachThePeersAfterTheHandlerTopmostFirst) {
  Handle([&] { form->Show(); });
  // Stacked as they are drawn: graphic controls below windowed ones.
  const auto& children = sim.PeerOf(form)->Children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0], sim.PeerOf(title));
  EXPECT_EQ(children[1], sim.PeerOf(back));
  EXPECT_EQ(children[2], sim.PeerOf(front));
  sim.ClearPeerLog();

  bool told_during_handler = true;
  Handle([&] {
    title->SetCaption("new title");
    back->SetColor(clRed);
    label->SetCaption("other words");
    front->SetColor(clWhite);
    button->SetCaption("Stop");
    told_during_handler = !sim.PeerLog().empty();
  });
  EXPECT_FALSE(told_during_handler);
  EXPECT_EQ(Told(PeerEvent::kMirrored), (std::vector<std::string>{"Front", "Button", "Label", "Back", "Title"}));
  EXPECT_EQ(sim.PeerOf(label)->Look().caption, "other words");
  EXPECT_EQ(sim.PeerOf(back)->Look().fill, clRed);
}

// Each setter reaches its control's peer with the facet it changed, and
// nothing else reaches any peer: no peer compares the control against a copy
// of its own to find out what changed.
TEST_F(PeerSyncTest, ASettersFacetReachesItsPeerAndNothingElseDoes) {
  Handle([&] { form->Show(); });
  const Facets text_and_look = Facet::kLook | Facet::kText;
  const struct {
    const char* what;
    std::function<void()> set;
    std::vector<std::pair<std::string, Facets>> told;
  } cases[] = {
      {"colour", [&] { front->SetColor(clRed); }, {{"Front", Facet::kLook}}},
      {"bounds", [&] { front->SetBounds(120, 60, 150, 100); }, {{"Front", Facet::kPlacement}}},
      {"size", [&] { front->SetWidth(140); }, {{"Front", Facet::kPlacement}}},
      {"hidden", [&] { front->SetVisible(false); }, {{"Front", Facet::kVisibility}}},
      {"shown", [&] { front->SetVisible(true); }, {{"Front", Facet::kVisibility}}},
      {"disabled", [&] { front->SetEnabled(false); }, {{"Front", Facet::kInput}}},
      {"cursor", [&] { front->SetCursor(TCursor::crNo); }, {{"Front", Facet::kInput}}},
      {"a panel's bevel", [&] { front->SetBevelOuter(TBevelCut::bvLowered); }, {{"Front", Facet::kLook}}},
      // A new face is drawn, and set by a window system that sets the text,
      // but it is no new text: a screen reader hears of no new name.
      {"a panel's font face", [&] { front->Font().SetStyle(fsBold); }, {{"Front", Facet::kLook | Facet::kFace}}},
      {"a label's font size", [&] { title->Font().SetSize(14); },
       {{"Title", Facet::kLook | Facet::kFace | Facet::kPlacement}}},
      {"a panel's font colour", [&] { front->Font().SetColor(clWhite); }, {{"Front", Facet::kLook}}},
      {"a label's font colour", [&] { title->Font().SetColor(clRed); }, {{"Title", Facet::kLook}}},
      {"a label's alignment", [&] { title->SetAlignment(TAlignment::taCenter); }, {{"Title", Facet::kLook}}},
      // A label fits its text: its bounds follow its caption.
      {"a label's caption", [&] { title->SetCaption("a longer title"); },
       {{"Title", text_and_look | Facet::kPlacement}}},
      // A disabled button draws its caption grey.
      {"a button disabled", [&] { button->SetEnabled(false); }, {{"Button", Facet::kLook | Facet::kInput}}},
      {"a button enabled", [&] { button->SetEnabled(true); }, {{"Button", Facet::kLook | Facet::kInput}}},
      {"a button hovered", [&] { button->MouseEnter(); }, {{"Button", Facet::kLook}}},
      {"a button's caption", [&] { button->SetCaption("Stop"); }, {{"Button", text_and_look}}},
      {"the window's title", [&] { form->SetCaption("Main window"); }, {{"Main", text_and_look}}},
      // Another frame is another kind of window, placed anew around the
      // same client area.
      {"the window's frame", [&] { form->SetBorderStyle(TFormBorderStyle::bsDialog); },
       {{"Main", Facet::kLook | Facet::kKind | Facet::kPlacement}}},
      // The same bounds may name another place on another display.
      {"the display changed", [&] { Screen->DisplayChanged({0, 0}); }, {{"Main", Facet::kPlacement}}},
      // Children that take their parent's colour follow it, topmost first.
      {"a colour handed down", [&] { back->SetColor(clSilver); },
       {{"Button", Facet::kLook}, {"Label", Facet::kLook}, {"Back", Facet::kLook}}},
      // A peer that moves to another parent lies in its coordinates: all of
      // it is mirrored there.
      {"another parent", [&] { label->SetParent(front); }, {{"Label", Facets::All()}}},
  };
  for (const auto& c : cases) {
    sim.ClearPeerLog();
    Handle(c.set);
    EXPECT_EQ(Mirrored(), c.told) << c.what;
  }
  // The peers hold what they were told.
  const toolkit::sim::SimPeer* front_peer = sim.PeerOf(front);
  EXPECT_EQ(front_peer->Bounds(), Bounds(120, 60, 140, 100));
  EXPECT_TRUE(front_peer->Visible());
  EXPECT_FALSE(front_peer->Enabled());
  EXPECT_EQ(front_peer->Look().fill, clRed);
  EXPECT_EQ(sim.PeerOf(title)->Look().caption, "a longer title");
  EXPECT_EQ(sim.PeerOf(title)->Bounds(), title->BoundsRect());

  // A setter given the value the control has changes nothing, and nothing
  // reaches a peer.
  sim.ClearPeerLog();
  Handle([&] {
    front->SetColor(clRed);
    front->SetVisible(true);
    title->SetCaption("a longer title");
  });
  EXPECT_TRUE(Mirrored().empty());
}

// A control changed twice in one handler, and in two ways, is mirrored once,
// in its final state, with both facets.
TEST_F(PeerSyncTest, AControlChangedTwiceInAHandlerIsSyncedOnce) {
  Handle([&] { form->Show(); });
  sim.ClearPeerLog();
  const int flushes = sim.FlushCount();
  Handle([&] {
    front->SetColor(clRed);
    front->SetLeft(110);
    front->SetColor(clWhite);
    front->SetLeft(120);
  });
  EXPECT_EQ(sim.FlushCount(), flushes + 1);
  EXPECT_EQ(Mirrored(), (std::vector<std::pair<std::string, Facets>>{{"Front", Facet::kLook | Facet::kPlacement}}));
  EXPECT_EQ(sim.PeerOf(front)->Look().fill, clWhite);
  EXPECT_EQ(sim.PeerOf(front)->Bounds().Left, 120);
}

// What a handler changed before a message box is on the screen when the box
// opens, flushed once for it; the rest follows after the handler.
TEST_F(PeerSyncTest, AMessageBoxFlushesOnce) {
  Handle([&] { form->Show(); });
  sim.ClearPeerLog();
  const int flushes = sim.FlushCount();
  TColor shown_under_the_box = clBlack;
  sim.responder = [&](const toolkit::MessageBoxRequest&) {
    shown_under_the_box = sim.PeerOf(front)->Look().fill;
    return toolkit::sim::BoxAnswer{mrOk, 0};
  };
  Handle([&] {
    front->SetColor(clRed);
    ShowMessage("done");
    front->SetColor(clWhite);
  });
  ASSERT_EQ(sim.Boxes().size(), 1u);
  EXPECT_EQ(sim.FlushCountAtLastBox(), flushes + 1) << "flushed once before the box";
  EXPECT_EQ(shown_under_the_box, clRed);
  EXPECT_EQ(sim.FlushCount(), flushes + 2) << "and once after the handler";
  EXPECT_EQ(sim.PeerOf(front)->Look().fill, clWhite);
}

// A control made and placed in one handler gets one peer, mirrored once in
// its final state, on its parent's peer; one moved to another parent moves
// with its peer; one taken off every window loses it.
TEST_F(PeerSyncTest, AControlMadeMovedOrTakenOffInAHandlerReachesItsPeerOnce) {
  Handle([&] { form->Show(); });
  sim.ClearPeerLog();

  TLabel* made = nullptr;
  Handle([&] {
    made = new TLabel(form);
    made->SetName("Made");
    made->SetParent(front);
    made->SetLeft(7);
    made->SetTop(9);
    made->SetCaption("new");
  });
  EXPECT_EQ(Told(PeerEvent::kCreated), std::vector<std::string>{"Made"});
  EXPECT_EQ(Told(PeerEvent::kMirrored), std::vector<std::string>{"Made"});
  ASSERT_NE(sim.PeerOf(made), nullptr);
  EXPECT_EQ(sim.PeerOf(made)->Bounds(), made->BoundsRect());
  EXPECT_EQ(sim.PeerOf(made)->Bounds().Left, 7);
  EXPECT_EQ(ParentPeerOf(made), sim.PeerOf(front));
  EXPECT_EQ(Told(PeerEvent::kRestacked), std::vector<std::string>{"Front"});

  sim.ClearPeerLog();
  const toolkit::sim::SimPeer* label_peer = sim.PeerOf(label);
  Handle([&] { label->SetParent(front); });
  EXPECT_EQ(Told(PeerEvent::kMoved), std::vector<std::string>{"Label"});
  EXPECT_EQ(sim.PeerOf(label), label_peer) << "the peer moves along";
  EXPECT_EQ(ParentPeerOf(label), sim.PeerOf(front));
  EXPECT_EQ(sim.PeerOf(back)->Children().size(), 1u);
  EXPECT_EQ(sim.PeerOf(front)->Children().size(), 2u);

  sim.ClearPeerLog();
  Handle([&] { made->SetParent(nullptr); });
  EXPECT_EQ(Told(PeerEvent::kRemoved), std::vector<std::string>{"Made"});
  EXPECT_EQ(sim.PeerOf(made), nullptr);
  EXPECT_EQ(sim.PeerOf(front)->Children().size(), 1u);
}

// A control moved to another parent is stacked among its new siblings as
// they are drawn: graphic controls below windowed ones.
TEST_F(PeerSyncTest, AControlMovedToAnotherParentIsStackedAmongItsNewSiblings) {
  Handle([&] { form->Show(); });
  sim.ClearPeerLog();
  Handle([&] { label->SetParent(form); });
  EXPECT_EQ(Told(PeerEvent::kMoved), std::vector<std::string>{"Label"});
  const auto& children = sim.PeerOf(form)->Children();
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0], sim.PeerOf(title));
  EXPECT_EQ(children[1], sim.PeerOf(label));
  EXPECT_EQ(children[2], sim.PeerOf(back));
  EXPECT_EQ(children[3], sim.PeerOf(front));
  EXPECT_EQ(Told(PeerEvent::kRestacked), std::vector<std::string>{"Main"});
}

// A window made active while it is not on the screen cannot be activated
// yet; it is, once it shows.
TEST_F(PeerSyncTest, AnActivationAskedBeforeTheWindowShowsComesWhenItShows) {
  Handle([&] { form->Show(); });
  Handle([&] { form->Hide(); });
  sim.ClearPeerLog();
  Handle([&] { app.SetActiveForm(form); });
  EXPECT_TRUE(Told(PeerEvent::kActivated).empty());
  EXPECT_EQ(sim.ActivatedForm(), nullptr);
  Handle([&] { form->Show(); });
  EXPECT_EQ(Told(PeerEvent::kActivated), std::vector<std::string>{"Main"});
  EXPECT_EQ(sim.ActivatedForm(), form);
  EXPECT_LT(Position(PeerEvent::kShown, form), Position(PeerEvent::kActivated, form));
}

// A window never shown has no peers; shown, it gets them all, and appears
// only once everything on it is in place; hidden, it keeps them; released,
// it withdraws and its peers go, children before parents.
TEST_F(PeerSyncTest, AWindowGetsItsPeersWhenShownKeepsThemHiddenAndLosesThemReleased) {
  Handle([&] { form->SetCaption("changed while never shown"); });
  EXPECT_EQ(sim.PeerOf(form), nullptr);
  EXPECT_TRUE(sim.PeerLog().empty());

  Handle([&] { form->Show(); });
  EXPECT_EQ(Told(PeerEvent::kCreated), (std::vector<std::string>{"Main", "Back", "Label", "Button", "Title", "Front"}));
  const long shown = Position(PeerEvent::kShown, form);
  ASSERT_GE(shown, 0);
  for (const TControl* c : std::initializer_list<const TControl*>{form, back, label, button, title, front})
    EXPECT_LT(Position(PeerEvent::kMirrored, c), shown) << c->Name() << " is in place before the window shows";

  sim.ClearPeerLog();
  Handle([&] { form->Hide(); });
  EXPECT_EQ(Told(PeerEvent::kHidden), std::vector<std::string>{"Main"});
  Handle([&] { form->Show(); });
  EXPECT_TRUE(Told(PeerEvent::kCreated).empty()) << "a hidden window keeps its peers";
  EXPECT_EQ(Told(PeerEvent::kShown), std::vector<std::string>{"Main"});

  // Not the main form: closing hides it and releases its window.
  sim.ClearPeerLog();
  Handle([&] { form->Close(); });
  EXPECT_EQ(Told(PeerEvent::kWithdrawn), std::vector<std::string>{"Main"});
  const std::vector<std::string> removed = Told(PeerEvent::kRemoved);
  ASSERT_EQ(removed.size(), 6u);
  EXPECT_EQ(removed.back(), "Main");
  EXPECT_LT(Position(PeerEvent::kRemoved, label), Position(PeerEvent::kRemoved, back));
  EXPECT_EQ(sim.PeerOf(form), nullptr);
  EXPECT_EQ(sim.PeerOf(label), nullptr);
  EXPECT_EQ(sim.ReleasedForms(), std::vector<TForm*>{form});
}

// The active window is brought forward once it shows: a modal one over its
// owner, and the owner again once the modal one has closed.
TEST_F(PeerSyncTest, TheOwnerIsActivatedAgainAfterAModalWindowCloses) {
  auto* dialog = NewForm<TPlainForm>(&app, "object Dialog: TPlainForm\n  ClientWidth = 100\n  ClientHeight = 50\nend");
  Handle([&] {
    form->Show();
    app.SetActiveForm(form);
  });
  EXPECT_EQ(Told(PeerEvent::kActivated), std::vector<std::string>{"Main"});

  sim.ClearPeerLog();
  std::vector<std::string> activated_while_open;
  sim.After(Ms(10), [&] {
    activated_while_open = Told(PeerEvent::kActivated);
    sim.CloseWindow(dialog);
  });
  sim.Wait(Ms(10));
  Handle([&] { dialog->ShowModal(); });
  EXPECT_EQ(activated_while_open, std::vector<std::string>{"Dialog"});
  EXPECT_EQ(Told(PeerEvent::kActivated), (std::vector<std::string>{"Dialog", "Main"}));
  EXPECT_LT(Position(PeerEvent::kWithdrawn, dialog), Position(PeerEvent::kActivated, form));
  EXPECT_EQ(sim.ActivatedForm(), form);
  EXPECT_EQ(sim.PeerOf(dialog), nullptr);
}

}  // namespace
