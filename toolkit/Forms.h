// Forms, the application object and the screen.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Controls.h"
#include "FormFactor.h"
#include "SysUtils.h"
#include "BackendAndTimers.h"
#include "BackendClient.h"
#include "MessageBoxRequest.h"
#include "PeerSync.h"

namespace toolkit {

// What a declaration macro leaves in a form: nothing but its record.
struct Declaration {};

// The thickness of a window's frame: outer size = client size + these.
struct FrameExtents {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Nominal extents, whatever the window system draws: the window manager owns
// the real frame, and the client area is what each layout is designed for.
// On a phone a framed window's frame is only its title bar, kPhoneTitleBar
// tall, across the top of the screen.
FrameExtents NominalFrame(TFormBorderStyle style, FormFactor form_factor = FormFactor::kDesktop);

// A phone's title bar: at least a finger's target tall, holding the title and
// a close control a finger's target square.
inline constexpr int kPhoneTitleBar = 56;

}  // namespace toolkit

// A window. Width and Height are its outer size, frame included.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  TForm* AsForm() const override { return const_cast<TForm*>(this); }

  // Reads the layouts of the class chain, root first, binds the members and
  // finishes loading. Called once by whoever constructs the form.
  void InitInheritedComponent();

  // The form factor whose views the form read: the one the display had when
  // the form was made. It keeps it for its life.
  toolkit::FormFactor View() const { return view_; }
  // The form's nominal frame in its view.
  toolkit::FrameExtents Frame() const { return toolkit::NominalFrame(border_style_, view_); }
  // A framed form in its phone view covers the screen, as a phone's own
  // windows do, whatever size is asked of it (SetBounds).
  bool CoversScreen() const;
  // The phone views of its layouts that the form's class has, in the order
  // they are read (after all desktop layouts); empty: the form has none.
  std::vector<std::string> PhoneViews() const;

  void SetBounds(int left, int top, int width, int height) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int v);
  void SetClientHeight(int v);
  TPoint ClientOrigin() const override;

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle v);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition v) { position_ = v; }
  // Centres the form as its position says, as at its first show: for a
  // screen that changed size under it.
  void PlaceByPosition();

  TPicture& Icon() { return icon_; }
  const TPicture& Icon() const { return icon_; }

  TNotifyEvent OnActivate;
  TNotifyEvent OnCreate;
  // The display changed under a shown form (WM_DISPLAYCHANGE): Screen's
  // sizes are the new ones.
  TNotifyEvent OnDisplayChange;
  TCloseEvent OnClose;
  TKeyEvent OnKeyDown;

  void SetVisible(bool visible) override;
  // Shows the form modally: the other windows are disabled and a nested
  // message loop runs until the form is closed.
  TModalResult ShowModal();
  // Asks the form to close. A modal form closes as soon as the current
  // handler has returned.
  void Close();
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult v) { modal_result_ = v; }
  bool Modal() const { return modal_; }
  // While the form is shown modally: the form that was active when it
  // opened, which it blocks and stays with (nullptr when none was).
  TForm* ModalOwner() const { return modal_owner_; }
  bool Active() const;

  // The control holding the keyboard focus while the form is active: the
  // first one in tab order that can take it.
  TWinControl* ActiveControl() const;

  // Set once the form was closed: its modal run ended, or Close hid it (a
  // form other than the main form, its OnClose not answering caNone). Its
  // window's peers were then released (Backend::ReleaseForm), and a closed
  // form is not told of display changes. Nothing clears it.
  bool Closed() const { return closed_; }

  // Runs the close of a modal form whose ModalResult is set, unless done.
  void ProcessModalClose();
  void DoActivate();
  void DoCreate();
  // Told by Screen that the display changed: the form stays where the window
  // system kept it, its OnDisplayChange runs, and a form the change left off
  // the desktop is moved back onto it.
  void DisplayChanged(TPoint shift);
  // The window system moved the form's window to `left_top` (its outer
  // corner): the form's place is where the window is, as its user put it.
  void MovedByWindowSystem(TPoint left_top);
  // A key pressed while the form is the active window and none of its
  // controls took the key; true when its handler took it (set it to 0).
  bool KeyDown(TKey key, TShiftState shift);

  // The layout reader asks the form for its handlers and its class chain.
  // A form's class states both in its declaration (PUBLISHED_HANDLER,
  // PUBLISHED_LAYOUT); a handler of a derived class is found before its
  // base's handler of the same name.
  virtual std::optional<TMethod> FindMethod(const std::string& name);
  // The class names of the chain, root first (e.g. TFormKurs1, TFormKurs2).
  virtual std::vector<std::string> ClassChain() const;

 protected:
  // Reads each layout of the class chain, root first.
  virtual void ReadLayouts();
  // On a phone, after ReadLayouts: each phone view of the chain, root first.
  virtual void ReadPhoneViews();
  void ReadLayout(const std::string& resource_name);
  // Reads a layout given as text; `source` names it in error messages.
  void ReadLayoutText(const std::string& source, std::string_view text);

  // What the macros below record, each beside the member it declares.
  toolkit::Declaration PublishLayout(const char* class_name, const char* resource_name);
  template <class C>
  C* PublishComponent(const char* name, C** member) {
    components_.push_back({name, [member](TComponent* c) { return (*member = dynamic_cast<C*>(c)) != nullptr; }});
    return nullptr;
  }
  template <class F>
  toolkit::Declaration PublishHandler(F* self, const char* name, void (F::*handler)(TObject*)) {
    TMethod method;
    method.notify = [self, handler](TObject* sender) { (self->*handler)(sender); };
    return Publish(name, std::move(method));
  }
  template <class F>
  toolkit::Declaration PublishHandler(F* self, const char* name, void (F::*handler)(TObject*, TCloseAction&)) {
    TMethod method;
    method.close = [self, handler](TObject* sender, TCloseAction& action) { (self->*handler)(sender, action); };
    return Publish(name, std::move(method));
  }
  template <class F>
  toolkit::Declaration PublishHandler(F* self, const char* name, void (F::*handler)(TObject*, TKey&, TShiftState)) {
    TMethod method;
    method.key = [self, handler](TObject* sender, TKey& key, TShiftState shift) { (self->*handler)(sender, key, shift); };
    return Publish(name, std::move(method));
  }

 private:
  void CloseModal();
  void FitToScreen();
  void PlaceAtFirstShow();
  void KeepOnDesktop();
  // Points each declared component member at the component of its name, and
  // checks that the layouts made no component the class does not declare.
  void BindComponents();
  toolkit::Declaration Publish(const char* name, TMethod method);

  struct PublishedLayout {
    const char* class_name;
    const char* resource_name;
  };
  struct PublishedComponent {
    const char* name;
    std::function<bool(TComponent*)> bind;
  };
  std::vector<PublishedLayout> layouts_;
  std::vector<PublishedComponent> components_;
  std::set<const TComponent*> view_made_;
  std::vector<std::pair<const char*, TMethod>> handlers_;

  TFormBorderStyle border_style_ = TFormBorderStyle::bsSizeable;
  toolkit::FormFactor view_ = toolkit::FormFactor::kDesktop;
  TPosition position_ = TPosition::poDesigned;
  TPicture icon_;
  TModalResult modal_result_ = mrNone;
  bool modal_ = false;
  TForm* modal_owner_ = nullptr;
  bool close_done_ = false;
  bool shown_once_ = false;
  bool closed_ = false;
};

// Constructs a form the way every window is constructed: the instance, then
// its layouts, then its create handler.
template <class F, class... Args>
F* NewForm(TComponent* owner, Args&&... args) {
  F* form = new F(owner, std::forward<Args>(args)...);
  form->InitInheritedComponent();
  form->DoCreate();
  return form;
}

// The program's façade: it installs the backend and the timers for the
// class library, owns every window, and runs the message loop.
class TApplication : public TComponent, public toolkit::BackendClient {
 public:
  explicit TApplication(toolkit::Backend& backend);
  ~TApplication() override;

  toolkit::Backend& Backend() { return installed_.Backend(); }
  // What turns the controls' changes into the backend's peers.
  toolkit::PeerSync& Sync() { return sync_; }
  toolkit::TimerScheduler& Timers() { return installed_.Timers(); }

  void Initialize();
  // Creates a form owned by the application. The reference is set before the
  // form's layout is read and its create handler runs; the first form created
  // becomes the main form.
  template <class F>
  void CreateForm(F*& reference) {
    F* form = new F(this);
    reference = form;
    form->InitInheritedComponent();
    form->DoCreate();
    if (!main_form_) main_form_ = form;
  }
  TForm* MainForm() const { return main_form_; }

  // Shows the main form and dispatches messages until Terminate.
  void Run();
  void Terminate() override;
  bool Terminated() const { return terminated_; }
  void HandleMessage();

  // The executable's file name, cut at its first full stop, all but the first
  // character in lower case.
  const std::string& Title() const { return title_; }
  static std::string TitleFromPath(const std::string& path);

  // The error box: stop icon, the title as caption, one OK button.
  void ShowException(const Exception& e);
  // Reports the exception being handled: EAbort silently, others in the
  // error box.
  void HandleException();

  // Runs an event handler: an exception it lets out is reported and the
  // program goes on. Afterwards a modal form that was closed is closed at
  // once, and what changed is painted.
  void Dispatch(const std::function<void()>& handler) override;
  // Runs a handler from inside another one (activation, create): exceptions
  // are reported, nothing else is done.
  void Guard(const std::function<void()>& handler);

  // What the backend reports.
  void TimerDue() override;
  std::optional<Nanos> NextTimerDeadline() override { return Timers().NextDeadline(); }
  bool CloseRequested(TForm* form) override;
  void DisplayChanged(TPoint shift) override;
  void WindowMoved(TForm* form, TPoint left_top) override;
  bool ScrollRequested(TForm* form, TPoint point, int dy) override;
  std::uint64_t TickCount() const override { return installed_.Timers().TickCount(); }
  Nanos LogicalNow() const override { return installed_.Timers().Now(); }

  // A message box with a nested loop; the program's windows are disabled
  // meanwhile and the active form gets its activation back after it.
  TModalResult RunMessageBox(const toolkit::MessageBoxRequest& request);

  TForm* ActiveForm() const override { return active_form_; }
  void SetActiveForm(TForm* form);
  // Modal windows and message boxes currently open.
  int ModalLevel() const { return modal_level_; }
  const std::vector<TForm*>& ModalStack() const { return modal_stack_; }
  std::vector<TForm*> Forms() const override;

  // Disables every visible enabled form but `except`; returns what it disabled.
  std::vector<TForm*> DisableTaskWindows(TForm* except);
  void EnableTaskWindows(const std::vector<TForm*>& forms);

 private:
  friend class TForm;
  // The sync first: the installation hands it to the backend and the
  // controls, and goes before it.
  toolkit::PeerSync sync_;
  toolkit::BackendAndTimers installed_;
  TForm* main_form_ = nullptr;
  TForm* active_form_ = nullptr;
  std::vector<TForm*> modal_stack_;
  int modal_level_ = 0;
  bool terminated_ = false;
  std::string title_;
};

// The display: sizes are read anew at each use.
class TScreen {
 public:
  int Width() const;
  int Height() const;
  int DesktopLeft() const;
  int DesktopTop() const;
  int DesktopWidth() const;
  int DesktopHeight() const;
  int PixelsPerInch() const { return kDesignPixelsPerInch; }
  TForm* ActiveForm() const;

  // The form factor, decided from the backend's report when the application
  // object is made and decided again at every change of the display. Forms
  // made after a change read the views of the new one.
  const toolkit::DisplayKind& Kind() const { return kind_; }
  toolkit::FormFactor FormFactor() const { return kind_.form_factor; }
  bool Phone() const { return kind_.Phone(); }
  bool CoarsePointer() const { return kind_.coarse_pointer; }
  void DecideFormFactor();

  // The backend reported a change of the display: the form factor is decided
  // again, and every shown form is told (TForm::DisplayChanged).
  void DisplayChanged(TPoint shift);

 private:
  toolkit::DisplayKind kind_;
};

extern TApplication* Application;

// The declarations of a form class, each naming its subject once; the layout
// names it the second time. Declared components are bound after the layouts
// are read; a layout that lacks one, or makes a component the class does not
// declare, is an error, as is a layout naming a handler the class lacks.
//   PUBLISHED_LAYOUT(TForm1, "Unit1.dfm");        the class's layout
//   PUBLISHED_COMPONENT(TPanel, Panel1);          TPanel* Panel1
//   PUBLISHED_HANDLER(FormActivate, TObject* Sender);
#define PUBLISHED_LAYOUT(Class, resource_name) \
  [[no_unique_address]] ::toolkit::Declaration published_layout_of_##Class##_ = PublishLayout(#Class, resource_name)
#define PUBLISHED_COMPONENT(Class, Name) Class* Name = PublishComponent<Class>(#Name, &Name)
#define PUBLISHED_HANDLER(Name, ...) \
  void Name(__VA_ARGS__);            \
  [[no_unique_address]] ::toolkit::Declaration published_handler_##Name##_ = \
      PublishHandler(this, #Name, &std::remove_pointer_t<decltype(this)>::Name)
extern TScreen* Screen;
