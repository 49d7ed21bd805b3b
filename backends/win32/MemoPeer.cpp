// A text box: the program's read-only texts, which a person can select and
// copy. A system edit window, so that selection, copying and the keyboard
// behave as everywhere else on Windows.
#include <optional>
#include <utility>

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
  std::wstring AccessibleName() const override { return text_; }

  HBRUSH ColourWindow(HDC dc) override {
    SetTextColor(dc, text_colour_);
    SetBkColor(dc, background_);
    return brush_;
  }

  void DensityChanged() override {
    if (!Control()) return;
    applied_.reset();
    Mirror();
  }

 protected:
  void MirrorPlacement() override {
    Peer::MirrorPlacement();
    if (!edit_) return;
    const int dpi = Form()->Dpi();
    const RECT r = ScaleRect(RectInForm(), dpi);
    if (applied_ != std::pair(r.left, r.top) || size_ != std::pair(r.right - r.left, r.bottom - r.top)) {
      applied_ = std::pair(r.left, r.top);
      size_ = std::pair(r.right - r.left, r.bottom - r.top);
      SetWindowPos(edit_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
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
    const HWND before = edit_;
    if (!MakeEdit()) return;
    // An edit window made anew is placed, shown and enabled as its control is.
    if (edit_ != before) {
      MirrorPlacement();
      MirrorVisibility();
      MirrorInput();
    }
    const COLORREF background = MapColor(memo_.Color(), backend_);
    text_colour_ = MapColor(memo_.Font().Color(), backend_);
    if (!brush_ || background != background_) {
      if (brush_) DeleteObject(brush_);
      brush_ = CreateSolidBrush(background);
      background_ = background;
      InvalidateRect(edit_, nullptr, TRUE);
    }
    HFONT font = FontFor(memo_.Font(), Form()->Dpi());
    if (font != font_) {
      font_ = font;
      SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    std::wstring text;
    const auto& lines = memo_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += L"\r\n";
      text += Wide(lines[i]);
    }
    if (text != text_) {
      text_ = text;
      SetWindowTextW(edit_, text_.c_str());
    }
  }

 private:
  // The edit window, made anew when its style changes; false while its form
  // has no window.
  bool MakeEdit() {
    FormPeer* form = Form();
    if (!form || !form->Handle()) return false;
    // The class library never hears of edits, so the text can be read,
    // selected and copied but not changed; no scroll bars, as designed.
    const DWORD style = WS_CHILD | ES_MULTILINE | ES_READONLY | (memo_.WordWrap() ? 0 : ES_AUTOHSCROLL);
    const DWORD ex_style = memo_.Border() ? WS_EX_CLIENTEDGE : 0;
    if (!edit_ || style != style_ || ex_style != ex_style_) {
      if (edit_) DestroyWindow(edit_);
      style_ = style;
      ex_style_ = ex_style;
      edit_ = CreateWindowExW(ex_style, L"EDIT", L"", style, 0, 0, 0, 0, form->Handle(), nullptr,
                              GetModuleHandleW(nullptr), nullptr);
      SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Peer*>(this)));
      applied_.reset();
      text_.clear();
      font_ = nullptr;
    }
    return true;
  }

  TMemo& memo_;
  HWND edit_ = nullptr;
  DWORD style_ = 0;
  DWORD ex_style_ = 0;
  HBRUSH brush_ = nullptr;
  COLORREF background_ = 0;
  COLORREF text_colour_ = 0;
  HFONT font_ = nullptr;
  std::wstring text_;
  std::optional<std::pair<LONG, LONG>> applied_;
  std::pair<LONG, LONG> size_{};
};

const PeerRegistration<TMemo, MemoPeer> kMemoPeer;

}  // namespace

}  // namespace toolkit::win32
