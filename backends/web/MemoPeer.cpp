// A text box: the program's read-only texts, a read-only text element of the
// page laid over the memo's place, so that a person can select and copy them
// as on the desktop.

#include "FormWindow.h"
#include "Peer.h"
#include "Forms.h"
#include "StdCtrls.h"

namespace toolkit::web {

namespace {

class MemoPeer : public Peer {
 public:
  MemoPeer(TMemo* memo, toolkit::Peer* parent, WebBackend& backend)
      : Peer(memo, WindowUnder(parent), backend), memo_(*memo), id_(NextId()) {
    page::CreateText(id_, Host().Id());
  }
  ~MemoPeer() override { page::DestroyText(id_); }

  // The page's element takes the pointer over it.
  std::optional<TRect> PointerArea() const override { return std::nullopt; }

  // The page draws its ring: the element lies above the canvas.
  void TakeFocus(bool ring) override {
    page::FocusText(id_, ring ? static_cast<int>(kFocusRingColor) : -1);
  }

  // Its place follows its own and its parents'; it shows only inside each
  // parent's client area, as a child window of theirs would.
  void Follow() override {
    const TRect r = RectInWindow();
    const TRect visible = VisiblePart(r);
    const bool shown = Showing();
    page::PlaceText(id_, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, shown);
    page::ClipText(id_, visible.Left - r.Left, visible.Top - r.Top, visible.Right - r.Left, visible.Bottom - r.Top);
  }

 protected:
  void MirrorLook() override {
    std::string text;
    for (const std::string& line : memo_.Lines()) {
      if (!text.empty()) text += '\n';
      text += line;
    }
    const TFont& font = memo_.Font();
    // Lines one font height apart, as the launcher's text was set to fill
    // its box: the class library's height of the font, the same on every
    // engine.
    const int line_height = web_.TextExtent(font, "Ag").cy;
    page::SetText(id_, text, CssFont(font), line_height, Resolve(font.Color(), web_), Resolve(memo_.Color(), web_),
                  memo_.Border(), memo_.WordWrap(), memo_.ScrollBars() != TScrollStyle::ssNone);
  }

  void MirrorText() override { page::NameText(id_, AccessibleName()); }

  // What a screen reader calls the text: the heading over it (the nearest
  // label above it beside it), else its window's title.
  std::string AccessibleName() const {
    const TLabel* heading = nullptr;
    if (const TWinControl* parent = memo_.Parent())
      for (const TControl* c : parent->Controls()) {
        const auto* label = dynamic_cast<const TLabel*>(c);
        if (!label || !label->Visible() || label->Caption().empty() || label->Top() + label->Height() > memo_.Top() + 1)
          continue;
        if (!heading || label->Top() > heading->Top()) heading = label;
      }
    if (heading) return WithoutMnemonic(heading->Caption());
    const TForm* form = memo_.ParentForm();
    return form ? WithoutMnemonic(form->Caption()) : std::string();
  }

  // The part of `r` inside every parent's client area, in the window's pixels.
  TRect VisiblePart(TRect r) const {
    for (const toolkit::Peer* p = Parent(); p; p = p->Parent()) {
      const auto* parent = static_cast<const Peer*>(p);
      const TRect outer = parent->RectInWindow();
      const TPoint origin = parent->ChildOrigin();
      TRect client = outer;
      if (const auto* windowed = dynamic_cast<const TWinControl*>(parent->Control()))
        client = outer.Intersect(
            {origin.X, origin.Y, origin.X + windowed->ClientWidth(), origin.Y + windowed->ClientHeight()});
      r = r.Intersect(client);
    }
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
  }

 private:
  static int NextId() {
    static int next = 1;
    return next++;
  }

  TMemo& memo_;
  int id_;
};

const PeerRegistration<TMemo, MemoPeer> kMemoPeer;

}  // namespace

}  // namespace toolkit::web
