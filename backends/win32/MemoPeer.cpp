// A text box: the program's read-only texts, which a person can select and
// copy. A system edit window, so that selection, copying and the keyboard
// behave as everywhere else on Windows.
#include <string>

#include "Gdi.h"
#include "Peer.h"
#include "StdCtrls.h"

namespace toolkit::win32 {

namespace {

class MemoPeer : public Peer {
 public:
  MemoPeer(TMemo* memo, toolkit::Peer*, Win32Backend& backend) : Peer(memo, backend), memo_(*memo) {}
  ~MemoPeer() override {
    if (edit_ && IsWindow(edit_)) DestroyWindow(edit_);
    if (brush_) DeleteObject(brush_);
  }

  bool OwnWindow() const override { return true; }
  AccessibleKind Kind() const override { return AccessibleKind::kText; }
  // The text as the edit window holds it.
  std::wstring AccessibleName() const override { return edit_ ? WindowText(edit_) : std::wstring(); }

  HBRUSH ColourWindow(HDC dc) override {
    SetTextColor(dc, text_colour_);
    LOGBRUSH background{};
    GetObjectW(brush_, sizeof background, &background);
    SetBkColor(dc, background.lbColor);
    return brush_;
  }

  void DensityChanged() override {
    if (Control()) Mirror(Facets::All());
  }

  // An edit window made anew is placed, shown, enabled and filled as its
  // control is.
  void Mirror(Facets facets) override {
    if (facets.Has(Facet::kLook) && MakeEdit()) facets = Facets::All();
    Peer::Mirror(facets);
  }

 protected:
  void MirrorPlacement() override {
    Peer::MirrorPlacement();
    if (!edit_) return;
    const RECT r = ScaleRect(RectInForm(), Form()->Dpi());
    SetWindowPos(edit_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void MirrorVisibility() override {
    Peer::MirrorVisibility();
    if (edit_) ::ShowWindow(edit_, Showing() ? SW_SHOWNA : SW_HIDE);
  }

  void MirrorInput() override {
    Peer::MirrorInput();
    if (edit_) EnableWindow(edit_, memo_.Enabled());
  }

  void MirrorLook() override {
    if (!edit_) return;
    text_colour_ = MapColor(memo_.Font().Color(), backend_);
    // A new brush repaints the whole box: only for a new colour.
    const COLORREF background = MapColor(memo_.Color(), backend_);
    LOGBRUSH held{};
    if (!brush_ || !GetObjectW(brush_, sizeof held, &held) || held.lbColor != background) {
      if (brush_) DeleteObject(brush_);
      brush_ = CreateSolidBrush(background);
      InvalidateRect(edit_, nullptr, TRUE);
    }
  }

  void MirrorFace() override {
    if (edit_) SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(memo_.Font(), Form()->Dpi())), TRUE);
  }

  void MirrorText() override {
    if (!edit_) return;
    std::wstring text;
    const auto& lines = memo_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += L"\r\n";
      text += Wide(lines[i]);
    }
    // Text set anew puts the caret and the scroll back at the top: only
    // for a new text.
    if (text != WindowText(edit_)) SetWindowTextW(edit_, text.c_str());
  }

 private:
  // Makes the edit window, anew when its style changed; true when it made
  // one, false also while its form has no window.
  bool MakeEdit() {
    FormPeer* form = Form();
    if (!form || !form->Handle()) return false;
    // The class library never hears of edits, so the text can be read,
    // selected and copied but not changed; no scroll bars, as designed.
    const DWORD style = WS_CHILD | ES_MULTILINE | ES_READONLY | (memo_.WordWrap() ? 0 : ES_AUTOHSCROLL);
    const DWORD ex_style = memo_.Border() ? WS_EX_CLIENTEDGE : 0;
    // A style of its own is the window's: it is made anew for another.
    if (edit_ && (GetWindowLongPtrW(edit_, GWL_STYLE) & ES_AUTOHSCROLL) == (style & ES_AUTOHSCROLL) &&
        (GetWindowLongPtrW(edit_, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) == ex_style)
      return false;
    if (edit_) DestroyWindow(edit_);
    edit_ = CreateWindowExW(ex_style, L"EDIT", L"", style, 0, 0, 0, 0, form->Handle(), nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Peer*>(this)));
    return edit_ != nullptr;
  }

  TMemo& memo_;
  HWND edit_ = nullptr;
  // What the edit window is drawn with, asked for at each of its paints.
  HBRUSH brush_ = nullptr;
  COLORREF text_colour_ = 0;
};

const PeerRegistration<TMemo, MemoPeer> kMemoPeer;

}  // namespace

}  // namespace toolkit::win32
