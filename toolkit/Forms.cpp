#include "Forms.h"

#include <algorithm>
#include <cctype>

#include "Backend.h"
#include "ExtCtrls.h"
#include "Images.h"
#include "LayoutReader.h"
#include "Published.h"
#include "Resources.h"

TApplication* Application = nullptr;

namespace toolkit {

FrameExtents NominalFrame(TFormBorderStyle style, FormFactor form_factor) {
  if (style != TFormBorderStyle::bsNone && form_factor == FormFactor::kPhone) return {0, kPhoneTitleBar, 0, 0};
  switch (style) {
    case TFormBorderStyle::bsNone: return {};
    case TFormBorderStyle::bsSizeable: return {4, 27, 4, 4};
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsDialog: break;
  }
  return {3, 25, 3, 3};
}

}  // namespace toolkit
static TScreen the_screen;
TScreen* Screen = &the_screen;

// -------------------------------------------------------------------- TForm

const toolkit::ClassRecord& TForm::ClassInfo() {
  using P = toolkit::Property<TForm>;
  static const toolkit::ClassRecord record(
      "TForm", &TWinControl::ClassInfo(), nullptr,
      {P::Int("ClientWidth", &TForm::SetClientWidth),
       P::Int("ClientHeight", &TForm::SetClientHeight),
       P::Enum<TFormBorderStyle>("BorderStyle", &TForm::SetBorderStyle,
                                 {{"bsNone", TFormBorderStyle::bsNone},
                                  {"bsSingle", TFormBorderStyle::bsSingle},
                                  {"bsSizeable", TFormBorderStyle::bsSizeable},
                                  {"bsDialog", TFormBorderStyle::bsDialog}}),
       P::Enum<TPosition>("Position", &TForm::SetPosition,
                          {{"poDesigned", TPosition::poDesigned},
                           {"poDefault", TPosition::poDefault},
                           {"poScreenCenter", TPosition::poScreenCenter},
                           {"poDesktopCenter", TPosition::poDesktopCenter}}),
       P::Event("OnActivate", &TForm::OnActivate),
       P::Event("OnCreate", &TForm::OnCreate),
       P::Event("OnDisplayChange", &TForm::OnDisplayChange),
       P::Custom("OnClose", [](TForm& f, const toolkit::PropertyArg& v) { f.OnClose = v.CloseHandler(); }),
       P::Custom("OnKeyDown", [](TForm& f, const toolkit::PropertyArg& v) { f.OnKeyDown = v.KeyHandler(); }),
       P::Custom("Icon.Resource", [](TForm& f, const toolkit::PropertyArg& v) { f.Icon().LoadFromResource(v.String()); })});
  return record;
}

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // Controls start out visible, but a form must start hidden: ShowModal refuses a visible one, and
  // the first show is what triggers placement.
  SetVisible(false);
  SetColor(clBtnFace);
}

TForm::~TForm() {
  // Removes the pointers the application holds to this form, so that none is left dangling.
  // Application is null for a form destroyed after it.
  if (Application) {
    if (Application->active_form_ == this) Application->active_form_ = nullptr;
    if (Application->main_form_ == this) Application->main_form_ = nullptr;
    auto& stack = Application->modal_stack_;
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  }
}

void TForm::InitInheritedComponent() {
  SetLoading(true);
  // The frame the layouts' client sizes count from is the view's.
  view_ = Screen->FormFactor();
  ReadLayouts();
  if (view_ == toolkit::FormFactor::kPhone) {
    const std::size_t designed = Components().size();
    ReadPhoneViews();
    // What a phone view adds (a panel that groups controls anew) is the
    // view's own: no code refers to it, so the class need not declare it.
    for (std::size_t i = designed; i < Components().size(); ++i) view_made_.insert(Components()[i]);
  }
  BindComponents();
  // Every component read from the layouts finishes its set-up, then the form.
  std::vector<TComponent*> all;
  std::function<void(TComponent*)> collect = [&](TComponent* c) {
    for (TComponent* child : c->Components()) {
      all.push_back(child);
      collect(child);
    }
  };
  collect(this);
  for (TComponent* c : all)
    if (c->Loading()) c->Loaded();
  Loaded();
  // The phone view is designed at a size of its own; the anchors and
  // alignment it states take it to the screen's.
  FitToScreen();
}

void TForm::ReadLayout(const std::string& resource_name) {
  ReadLayoutText(resource_name, toolkit::ResourceData("layouts/" + resource_name));
}

void TForm::ReadLayoutText(const std::string& source, std::string_view text) {
  const toolkit::LayoutTarget target{*this, ClassChain(), [this](const std::string& name) { return FindMethod(name); }};
  toolkit::ReadLayoutInto(target, source, text);
}

std::optional<TMethod> TForm::FindMethod(const std::string& name) {
  // Searched from the newest entry back, so a derived class that publishes a name again takes
  // precedence over the handler its base published earlier.
  for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it)
    if (name == it->first) return it->second;
  return std::nullopt;
}

// Class names in the order their layouts were published; BindComponents takes the last one as the
// form's own class.
std::vector<std::string> TForm::ClassChain() const {
  std::vector<std::string> chain;
  for (const PublishedLayout& layout : layouts_) chain.emplace_back(layout.class_name);
  return chain;
}

void TForm::ReadLayouts() {
  // Read in order of publication, so a later layout is applied on top of the earlier ones.
  for (const PublishedLayout& layout : layouts_) ReadLayout(layout.resource_name);
}

std::vector<std::string> TForm::PhoneViews() const {
  std::vector<std::string> views;
  for (const PublishedLayout& layout : layouts_) {
    std::string view = toolkit::PhoneViewName(layout.resource_name);
    if (toolkit::HasResource("layouts/" + view)) views.push_back(std::move(view));
  }
  return views;
}

void TForm::ReadPhoneViews() {
  // A form without one shows its desktop layout; the tests hold every form of
  // the program to having one.
  for (const std::string& view : PhoneViews()) ReadLayout(view);
}

bool TForm::CoversScreen() const {
  return view_ == toolkit::FormFactor::kPhone && border_style_ != TFormBorderStyle::bsNone;
}

void TForm::SetBounds(int left, int top, int width, int height) {
  // On a phone a framed window is the screen, as every window of the phone's
  // own is: a size the program asks for is not given, since what a desktop
  // window would show in it is laid out for the screen instead. So a reading
  // page that sets its size when activated keeps covering the screen.
  if (CoversScreen() && !Loading() && Application) {
    left = 0;
    top = 0;
    width = Screen->Width();
    height = Screen->Height();
  }
  TWinControl::SetBounds(left, top, width, height);
}

void TForm::FitToScreen() {
  if (CoversScreen()) SetBounds(0, 0, Screen->Width(), Screen->Height());
}

toolkit::Declaration TForm::Publish(const char* name, TMethod method) {
  handlers_.emplace_back(name, std::move(method));
  return {};
}

toolkit::Declaration TForm::PublishLayout(const char* class_name, const char* resource_name) {
  layouts_.push_back({class_name, resource_name});
  return {};
}

void TForm::BindComponents() {
  for (const PublishedComponent& published : components_)
    if (!published.bind(FindComponent(published.name)))
      throw EReadError(std::string("Component ") + published.name + " of the layout is missing or of another class");
  // A form that declares its components declares all of them; one that
  // declares none looks its components up by name.
  if (components_.empty()) return;
  const auto chain = ClassChain();
  const std::string form_class = chain.empty() ? "the form's class" : chain.back();
  for (const TComponent* c : Components()) {
    if (view_made_.contains(c)) continue;
    const bool declared = std::any_of(components_.begin(), components_.end(),
                                      [c](const PublishedComponent& p) { return c->Name() == p.name; });
    if (!declared) throw EReadError("Component " + c->Name() + " of the layout is not declared in " + form_class);
  }
}

int TForm::ClientWidth() const {
  const auto f = Frame();
  return std::max(0, Width() - f.left - f.right);
}

int TForm::ClientHeight() const {
  const auto f = Frame();
  return std::max(0, Height() - f.top - f.bottom);
}

void TForm::SetClientWidth(int v) {
  const auto f = Frame();
  SetWidth(v + f.left + f.right);
}

void TForm::SetClientHeight(int v) {
  const auto f = Frame();
  SetHeight(v + f.top + f.bottom);
}

TPoint TForm::ClientOrigin() const {
  const auto f = Frame();
  return {Left() + f.left, Top() + f.top};
}

void TForm::SetBorderStyle(TFormBorderStyle v) {
  if (v == border_style_) return;
  // The client size is what the layout designs; the frame grows around it.
  const int cw = ClientWidth();
  const int ch = ClientHeight();
  border_style_ = v;
  SetClientWidth(cw);
  SetClientHeight(ch);
  // The frame is another kind of window's, drawn and placed anew.
  Changed(toolkit::Facet::kLook | toolkit::Facet::kKind | toolkit::Facet::kPlacement);
}

bool TForm::Active() const { return Application && Application->ActiveForm() == this; }

// Picks the tab stop with the lowest tab order, comparing orders across all nesting levels. On a
// tie the one found first wins. A hidden or disabled container is skipped along with everything
// inside it, and the result is null if no tab stop remains.
TWinControl* TForm::ActiveControl() const {
  TWinControl* best = nullptr;
  std::function<void(const TWinControl*)> scan = [&](const TWinControl* parent) {
    for (TControl* c : parent->Controls()) {
      auto* w = dynamic_cast<TWinControl*>(c);
      if (!w || !w->Visible() || !w->Enabled()) continue;
      if (w->TabStop() && (!best || w->TabOrder() < best->TabOrder())) best = w;
      scan(w);
    }
  };
  scan(this);
  return best;
}

void TForm::PlaceAtFirstShow() {
  if (shown_once_) return;
  // Placement happens once only, so a form that is hidden and shown again stays where it was last.
  shown_once_ = true;
  PlaceByPosition();
}

void TForm::PlaceByPosition() {
  // Centred with the outer size the form has now; a window larger than the
  // area starts at the area's top-left corner rather than off it.
  if (position_ == TPosition::poScreenCenter) {
    // On a screen 1024 wide, a form 300 wide gets left 362; one 1100 wide would get -38 and is
    // held at 0. Positions other than the two centred ones leave the bounds as they are.
    SetBounds(std::max(0, (Screen->Width() - Width()) / 2), std::max(0, (Screen->Height() - Height()) / 2), Width(),
              Height());
  } else if (position_ == TPosition::poDesktopCenter) {
    // The desktop may begin left of or above the primary display.
    SetBounds(Screen->DesktopLeft() + std::max(0, (Screen->DesktopWidth() - Width()) / 2),
              Screen->DesktopTop() + std::max(0, (Screen->DesktopHeight() - Height()) / 2), Width(), Height());
  }
}

void TForm::DisplayChanged(TPoint shift) {
  if (shift.X != 0 || shift.Y != 0) SetBounds(Left() + shift.X, Top() + shift.Y, Width(), Height());
  // A phone turned: the window covers the turned screen, and its view's
  // anchors and alignment lay it out again.
  FitToScreen();
  if (OnDisplayChange) Application->Guard([this] { OnDisplayChange(this); });
  KeepOnDesktop();
  // The window is placed afresh even where its bounds stayed: the same
  // bounds may now name another monitor.
  Changed(toolkit::Facet::kPlacement);
}

void TForm::MovedByWindowSystem(TPoint left_top) {
  // A window that covers the screen is the screen wherever the window system
  // says it stands (a full-screen state being put on or off).
  if (CoversScreen()) return;
  TakePlaceOfWindow(left_top.X, left_top.Y);
}

void TForm::KeepOnDesktop() {
  // Wholly on the desktop where it fits; a larger form keeps its top-left
  // corner on it, so that its title bar can be reached.
  const TRect desktop = Application->Backend().DesktopRect();
  const int left = std::max(desktop.Left, std::min(Left(), desktop.Right - Width()));
  const int top = std::max(desktop.Top, std::min(Top(), desktop.Bottom - Height()));
  if (left != Left() || top != Top()) SetBounds(left, top, Width(), Height());
}

void TForm::SetVisible(bool visible) {
  // Placed before it becomes visible, so the window does not appear at its designed position first
  // and then jump.
  if (visible) PlaceAtFirstShow();
  TWinControl::SetVisible(visible);
}

void TForm::DoActivate() {
  // Guarded here because ShowModal activates the form midway through its set-up; an exception
  // escaping there would skip the steps that restore the other windows.
  if (OnActivate) Application->Guard([this] { OnActivate(this); });
}

bool TForm::KeyDown(TKey key, TShiftState shift) {
  if (!OnKeyDown) return false;
  OnKeyDown(this, key, shift);
  return key == 0;
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

TModalResult TForm::ShowModal() {
  if (Visible() || !Enabled() || modal_) throw Exception("Cannot make a visible window modal");
  TForm* previously_active = Application->ActiveForm();
  const auto disabled = Application->DisableTaskWindows(this);
  modal_ = true;
  modal_owner_ = previously_active;
  // A modal window is another kind of window to the window system.
  Changed(toolkit::Facet::kKind);
  close_done_ = false;
  modal_result_ = mrNone;
  Application->modal_stack_.push_back(this);
  ++Application->modal_level_;
  Show();
  Application->SetActiveForm(this);
  Application->Sync().Flush();
  while (true) {
    Application->HandleMessage();
    if (Application->Terminated()) {
      modal_result_ = mrCancel;
      break;
    }
    ProcessModalClose();
    if (modal_result_ != mrNone && close_done_) break;
  }
  const TModalResult result = modal_result_;
  Hide();
  --Application->modal_level_;
  auto& stack = Application->modal_stack_;
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  modal_ = false;
  modal_owner_ = nullptr;
  Changed(toolkit::Facet::kKind);
  closed_ = true;
  Application->EnableTaskWindows(disabled);
  Application->Sync().ReleaseForm(this);
  if (!Application->Terminated()) Application->SetActiveForm(previously_active);
  Application->Sync().Flush();
  return result;
}

void TForm::ProcessModalClose() {
  // Called both from Dispatch and from the modal loop; close_done_ keeps OnClose from being asked
  // twice about the same close.
  if (modal_ && modal_result_ != mrNone && !close_done_) CloseModal();
}

void TForm::CloseModal() {
  TCloseAction action = TCloseAction::caHide;
  // If OnClose throws, the error is shown and the action keeps its value at that moment. With
  // caHide still set, the form closes anyway.
  if (OnClose) Application->Guard([&] { OnClose(this, action); });
  if (action == TCloseAction::caNone)
    modal_result_ = mrNone;
  else
    close_done_ = true;
}

void TForm::Close() {
  if (modal_) {
    modal_result_ = mrCancel;
    return;
  }
  TCloseAction action = Application->MainForm() == this ? TCloseAction::caFree : TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (action == TCloseAction::caNone) return;
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else {
    Hide();
    closed_ = true;
    Application->Sync().ReleaseForm(this);
  }
}

// ------------------------------------------------------------- TApplication

TApplication::TApplication(toolkit::Backend& backend)
    : TComponent(nullptr), sync_(backend, *this), installed_(backend, *this, sync_, sync_) {
  Application = this;
  Screen->DecideFormFactor();
  title_ = TitleFromPath(Backend().ExecutablePath());
}

TApplication::~TApplication() {
  // The windows go with the application object, before it stops being the
  // application.
  DestroyComponents();
  Application = nullptr;
  Screen->DecideFormFactor();
}

void TApplication::Initialize() {
  if (!toolkit::HasResource("icon/mainicon.ico")) return;
  TPicture icon;
  icon.LoadFromResource("icon/mainicon.ico");
  // The program's own icon goes in first, so the size check below drops a rendering of the same
  // width and height in its favour.
  std::vector<TRasterImage> sizes = {*icon.Image()};
  // The renderings for the other sizes; at its own size the program's icon
  // is the one shown.
  if (toolkit::HasResource("icon/window_sizes.ico"))
    for (TRasterImage& rendering : toolkit::DecodeIcoImages(toolkit::ResourceData("icon/window_sizes.ico")))
      if (std::none_of(sizes.begin(), sizes.end(), [&](const TRasterImage& taken) {
            return taken.width == rendering.width && taken.height == rendering.height;
          }))
        sizes.push_back(std::move(rendering));
  std::stable_sort(sizes.begin(), sizes.end(),
                   [](const TRasterImage& a, const TRasterImage& b) { return a.width < b.width; });
  Backend().SetApplicationIcon(sizes);
}

// Takes the file name up to its first dot and lowers all letters but the first, which stays as it
// is: "/opt/bin/MyGame.v2.exe" gives "Mygame". The cast to unsigned char is needed because tolower
// is undefined for negative values.
std::string TApplication::TitleFromPath(const std::string& path) {
  std::string name = path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
  name = name.substr(0, name.find('.'));
  for (std::size_t i = 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

void TApplication::Run() {
  if (main_form_) {
    main_form_->Show();
    SetActiveForm(main_form_);
    Sync().Flush();
  }
  while (!terminated_) HandleMessage();
}

// Only sets a flag. The running loops notice it once their current HandleMessage call returns.
void TApplication::Terminate() { terminated_ = true; }

void TApplication::HandleMessage() { Backend().ProcessMessages(); }

void TApplication::ShowException(const Exception& e) {
  toolkit::MessageBoxRequest box;
  box.type = TMsgDlgType::mtError;
  box.caption = title_;
  box.text = ErrorBoxText(e.Message());
  box.buttons = {{"OK", mrOk}};
  box.escape_result = mrOk;
  RunMessageBox(box);
}

// Must be called from inside a catch block, since the bare throw rethrows the exception being
// handled. EAbort is caught first and ends silently; the others are shown in an error box.
void TApplication::HandleException() {
  try {
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    ShowException(e);
  } catch (const std::exception& e) {
    ShowException(Exception(e.what()));
  } catch (...) {
    ShowException(Exception(""));
  }
}

void TApplication::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    HandleException();
  }
}

void TApplication::Dispatch(const std::function<void()>& handler) {
  Guard(handler);
  if (!modal_stack_.empty()) modal_stack_.back()->ProcessModalClose();
  Sync().Flush();
}

void TApplication::TimerDue() { Timers().FireDue(Backend().Now()); }

// False means that the form is missing, hidden or disabled, as it is behind a modal window. True
// means only that Close ran; OnClose may still have refused.
bool TApplication::CloseRequested(TForm* form) {
  if (!form || !form->Visible() || !form->Enabled()) return false;
  Dispatch([form] { form->Close(); });
  return true;
}

void TApplication::DisplayChanged(TPoint shift) {
  Dispatch([shift] { Screen->DisplayChanged(shift); });
}

void TApplication::WindowMoved(TForm* form, TPoint left_top) {
  // The window system tells of the program's own moves too: the form is
  // there already, and nothing runs.
  if (!form || !form->Visible() || form->Closed() || (left_top.X == form->Left() && left_top.Y == form->Top()))
    return;
  Dispatch([form, left_top] { form->MovedByWindowSystem(left_top); });
}

bool TApplication::ScrollRequested(TForm* form, TPoint point, int dy) {
  if (!form || !form->Visible() || !form->Enabled() || modal_level_ > static_cast<int>(modal_stack_.size()))
    return false;
  // The innermost shown box whose rectangle holds the point.
  TScrollBox* box = nullptr;
  std::function<void(const TWinControl*, TPoint)> find = [&](const TWinControl* parent, TPoint origin) {
    for (TControl* c : parent->Controls()) {
      auto* w = dynamic_cast<TWinControl*>(c);
      if (!w || !w->Visible()) continue;
      const TRect r = Bounds(origin.X + w->Left(), origin.Y + w->Top(), w->Width(), w->Height());
      if (!r.Contains(point)) continue;
      if (auto* b = dynamic_cast<TScrollBox*>(w)) box = b;
      find(w, {r.Left, r.Top});
    }
  };
  find(form, {0, 0});
  if (!box) return false;
  Dispatch([box, dy] { box->ScrollBy(dy); });
  return true;
}

TModalResult TApplication::RunMessageBox(const toolkit::MessageBoxRequest& request) {
  TForm* previously_active = active_form_;
  toolkit::MessageBoxRequest box = request;
  box.owner = previously_active;
  const auto disabled = DisableTaskWindows(nullptr);
  active_form_ = nullptr;
  ++modal_level_;
  Sync().Flush();
  TModalResult result = mrCancel;
  try {
    result = Backend().MessageBox(box);
  } catch (...) {
    --modal_level_;
    EnableTaskWindows(disabled);
    throw;
  }
  --modal_level_;
  EnableTaskWindows(disabled);
  SetActiveForm(previously_active);
  return result;
}

void TApplication::SetActiveForm(TForm* form) {
  if (form == active_form_) return;
  // Stored before the notification, so that an OnActivate handler already finds its form active.
  active_form_ = form;
  if (form) form->DoActivate();
}

// Finds only forms owned directly by the application, which also limits what DisableTaskWindows
// reaches.
std::vector<TForm*> TApplication::Forms() const {
  std::vector<TForm*> forms;
  for (TComponent* c : Components())
    if (auto* f = dynamic_cast<TForm*>(c)) forms.push_back(f);
  return forms;
}

// Returns only the forms it switched off itself. One that was already disabled is left out, so
// EnableTaskWindows will not enable it by mistake.
std::vector<TForm*> TApplication::DisableTaskWindows(TForm* except) {
  std::vector<TForm*> disabled;
  for (TForm* f : Forms())
    if (f != except && f->Visible() && f->Enabled()) {
      f->SetEnabled(false);
      disabled.push_back(f);
    }
  return disabled;
}

void TApplication::EnableTaskWindows(const std::vector<TForm*>& forms) {
  for (TForm* f : forms) f->SetEnabled(true);
}

// ------------------------------------------------------------------ TScreen

int TScreen::Width() const { return Application->Backend().PrimaryScreenSize().cx; }
int TScreen::Height() const { return Application->Backend().PrimaryScreenSize().cy; }
int TScreen::DesktopLeft() const { return Application->Backend().DesktopRect().Left; }
int TScreen::DesktopTop() const { return Application->Backend().DesktopRect().Top; }
int TScreen::DesktopWidth() const { return Application->Backend().DesktopRect().Width(); }
int TScreen::DesktopHeight() const { return Application->Backend().DesktopRect().Height(); }
// Unlike the measurements above, this accepts a missing Application and answers null.
TForm* TScreen::ActiveForm() const { return Application ? Application->ActiveForm() : nullptr; }

void TScreen::DecideFormFactor() {
  if (!Application) {
    kind_ = {};
    return;
  }
  toolkit::Backend& backend = Application->Backend();
  kind_ = toolkit::DecideDisplayKind(backend.PrimaryScreenSize(), backend.CoarsePointer());
}

void TScreen::DisplayChanged(TPoint shift) {
  DecideFormFactor();
  // A hidden form is placed when it is next shown; a closed one never is.
  for (TForm* form : Application->Forms())
    if (form->Visible() && !form->Closed()) form->DisplayChanged(shift);
}
