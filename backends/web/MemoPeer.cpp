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
    web_.AddText(this);
  }
  ~MemoPeer() override {
    web_.RemoveText(this);
    page::DestroyText(id_);
  }

  // Its place follows its parents', which may have moved.
  void PlaceText() {
    const TRect r = RectInWindow();
    const bool shown = Showing();
    if (placed_ && r == *placed_ && shown == shown_) return;
    placed_ = r;
    shown_ = shown;
    page::PlaceText(id_, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, shown);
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
    // its box.
    const int line_height = page::Measure(CssFont(font), "Ag").height;
    page::SetText(id_, text, CssFont(font), line_height, Resolve(font.Color(), web_), Resolve(memo_.Color(), web_),
                  memo_.Border(), memo_.WordWrap());
    if (const std::string name = AccessibleName(); name != name_) {
      name_ = name;
      page::NameText(id_, name_);
    }
  }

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

  void MirrorPlacement() override {
    Peer::MirrorPlacement();
    PlaceText();
  }

 private:
  static int NextId() {
    static int next = 1;
    return next++;
  }

  TMemo& memo_;
  int id_;
  std::optional<TRect> placed_;
  bool shown_ = false;
  std::string name_;
};

const PeerRegistration<TMemo, MemoPeer> kMemoPeer;

}  // namespace

void PlaceTexts(const std::vector<Peer*>& texts) {
  for (Peer* text : texts) static_cast<MemoPeer*>(text)->PlaceText();
}

}  // namespace toolkit::web
