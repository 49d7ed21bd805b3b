// One MSAA object for a form's client area and one for each panel; every
// other windowless control is a simple element of the object it lies in, and
// a text box, an edit window, is left to the system's own object for windows.
// Panels keep their controls, as on Linux: a screen reader's mouse and object
// navigation follow the screen's groups, and NVDA steps over unnamed panes.
//
// Child ids: a positive one counts an object's showing children from 1, as
// AccessibleChildren hands them out; a negative one is a peer's own id
// negated, good on every object of the form for as long as the peer lives,
// and the one events carry. An object holds its window's handle and its
// panel's id only, and looks both up at every call: it outlives the window
// and the peers safely, and answers CO_E_OBJNOTCONNECTED once they are gone.
#include "Accessible.h"

#include <ole2.h>
#include <oleacc.h>

#include <climits>
#include <cwchar>
#include <string>
#include <vector>

#include "ComReference.h"
#include "Gdi.h"
#include "Peer.h"

namespace toolkit::win32 {

namespace {

// oleacc's import library names IID_IAccessible and LIBID_Accessibility as
// functions, and the linker would take their code for the GUIDs: the
// compiler's own GUID of the interface, and the library's written out.
const IID& kAccessibleIid = __uuidof(IAccessible);
constexpr GUID kAccessibilityLibrary{0x1ea4dbf0, 0x3c3b, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// A button's default action, in the program's language, as Windows' own
// buttons name it there.
constexpr wchar_t kPressAction[] = L"Нажать";

// The form behind a window while both live, asked on the window's thread:
// peers are not for other threads.
HRESULT FormOf(HWND window, FormPeer*& form) {
  form = nullptr;
  if (!IsWindow(window)) return CO_E_OBJNOTCONNECTED;
  if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return RPC_E_WRONG_THREAD;
  wchar_t name[64];
  if (!GetClassNameW(window, name, 64) || std::wcscmp(name, FormPeer::WindowClass()) != 0)
    return CO_E_OBJNOTCONNECTED;
  form = reinterpret_cast<FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // A released form keeps its window only until the loop is back.
  return form && form->Control() ? S_OK : CO_E_OBJNOTCONNECTED;
}

Peer* FindPeer(Peer& root, long id) {
  if (root.AccessibleId() == id) return &root;
  for (Peer* child : root.Children())
    if (Peer* found = FindPeer(*child, id)) return found;
  return nullptr;
}

// The children a screen reader is told of, in the order they are drawn.
std::vector<Peer*> ShownChildren(Peer& parent) {
  std::vector<Peer*> shown;
  for (Peer* child : parent.Children())
    if (child->Visible()) shown.push_back(child);
  return shown;
}

// The form and the panels are objects of their own; the rest are elements.
bool IsContainer(const Peer& peer) { return !peer.Parent() || peer.Kind() == AccessibleKind::kPane; }

LONG ChildId(const Peer& peer) { return -static_cast<LONG>(peer.AccessibleId()); }

// The window of a control that has one, among the form's child windows.
HWND OwnWindowOf(FormPeer& form, Peer& peer) {
  if (!peer.OwnWindow()) return nullptr;
  for (HWND child = GetWindow(form.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetWindowLongPtrW(child, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(&peer)) return child;
  return nullptr;
}

// The system's object for a control with a window of its own, or nullptr.
IAccessible* OwnWindowObject(FormPeer& form, Peer& peer) {
  HWND window = OwnWindowOf(form, peer);
  IAccessible* object = nullptr;
  if (!window || FAILED(AccessibleObjectFromWindow(window, OBJID_WINDOW, kAccessibleIid,
                                                   reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

// A peer's rectangle in the form's client area, physical pixels.
RECT ClientArea(FormPeer& form, Peer& peer) {
  if (!peer.Parent()) {
    RECT r{};
    GetClientRect(form.Handle(), &r);
    return r;
  }
  return ScaleRect(peer.RectInForm(), form.Dpi());
}

bool Invisible(FormPeer& form, const Peer& peer) { return !IsWindowVisible(form.Handle()) || !peer.Showing(); }

// Disabled itself, on a disabled panel, or on a window a modal one blocks.
bool Unavailable(FormPeer& form, const Peer& peer) {
  if (!IsWindowEnabled(form.Handle())) return true;
  for (const Peer* p = &peer; p->Parent(); p = p->Parent())
    if (!p->Enabled()) return true;
  return false;
}

LONG RoleOf(AccessibleKind kind) {
  switch (kind) {
    case AccessibleKind::kWindow: return ROLE_SYSTEM_WINDOW;
    case AccessibleKind::kDialog: return ROLE_SYSTEM_DIALOG;
    case AccessibleKind::kPane: return ROLE_SYSTEM_PANE;
    case AccessibleKind::kStaticText: return ROLE_SYSTEM_STATICTEXT;
    case AccessibleKind::kGraphic: return ROLE_SYSTEM_GRAPHIC;
    case AccessibleKind::kPushButton: return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleKind::kText: break;
  }
  return ROLE_SYSTEM_TEXT;
}

HRESULT Text(const std::wstring& text, BSTR* out) {
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The sibling nearest to `from` wholly on the side `direction` points to.
Peer* Nearest(FormPeer& form, Peer& from, LONG direction) {
  const RECT f = ClientArea(form, from);
  Peer* best = nullptr;
  long long best_distance = 0;
  for (Peer* candidate : ShownChildren(*from.Parent())) {
    if (candidate == &from) continue;
    const RECT c = ClientArea(form, *candidate);
    const bool beyond = (direction == NAVDIR_UP && c.bottom <= f.top) ||
                        (direction == NAVDIR_DOWN && c.top >= f.bottom) ||
                        (direction == NAVDIR_LEFT && c.right <= f.left) ||
                        (direction == NAVDIR_RIGHT && c.left >= f.right);
    if (!beyond) continue;
    const long long dx = (c.left + c.right) - (f.left + f.right);
    const long long dy = (c.top + c.bottom) - (f.top + f.bottom);
    const long long distance = dx * dx + dy * dy;
    if (!best || distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

class ContainerObject final : public IAccessible {
 public:
  // `container`: 0 for the form's client area, else a panel's id.
  ContainerObject(HWND window, long container) : window_(window), container_(container) {}
  ContainerObject(const ContainerObject&) = delete;
  ContainerObject& operator=(const ContainerObject&) = delete;

  // ---- IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == kAccessibleIid) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // ---- IDispatch, for scripting clients: through the system's type library.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    ComReference<ITypeInfo> info;
    *count = SUCCEEDED(TypeInfo(info.Receive())) ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    return index == 0 ? TypeInfo(info) : DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    ComReference<ITypeInfo> info;
    const HRESULT hr = TypeInfo(info.Receive());
    if (FAILED(hr)) return hr;
    return DispGetIDsOfNames(info.Get(), names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                   EXCEPINFO* exception, UINT* wrong_argument) override {
    ComReference<ITypeInfo> info;
    const HRESULT hr = TypeInfo(info.Receive());
    if (FAILED(hr)) return hr;
    return DispInvoke(static_cast<IAccessible*>(this), info.Get(), member, flags, parameters, result, exception,
                      wrong_argument);
  }

  // ---- IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_INVALIDARG;
    *parent = nullptr;
    Scope s;
    if (const HRESULT hr = Connect(s); FAILED(hr)) return hr;
    // The form's client area lies in the system's object for its window.
    if (s.container == s.form)
      return CreateStdAccessibleObject(window_, OBJID_WINDOW, __uuidof(IDispatch), reinterpret_cast<void**>(parent));
    const Peer* above = s.container->Parent();
    *parent = new ContainerObject(window_, above->Parent() ? above->AccessibleId() : 0);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    if (!count) return E_INVALIDARG;
    *count = 0;
    Scope s;
    if (const HRESULT hr = Connect(s); FAILED(hr)) return hr;
    *count = static_cast<LONG>(ShownChildren(*s.container).size());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_INVALIDARG;
    *object = nullptr;
    Scope s;
    Peer* peer = nullptr;
    if (const HRESULT hr = Resolve(child, s, peer); FAILED(hr)) return hr;
    if (peer == s.container) return E_INVALIDARG;
    VARIANT reference;
    if (const HRESULT hr = Reference(s, *peer, &reference); FAILED(hr)) return hr;
    if (reference.vt != VT_DISPATCH) return S_FALSE;  // a simple element
    *object = reference.pdispVal;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (!name) return E_INVALIDARG;
    *name = nullptr;
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.get_accName(self, name); },
                  [&](Scope&, Peer& peer) { return Text(peer.AccessibleName(), name); });
  }

  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (!value) return E_INVALIDARG;
    *value = nullptr;
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.get_accValue(self, value); },
                  [&](Scope&, Peer& peer) {
                    // Only a text box has a value apart from its name.
                    return peer.Kind() == AccessibleKind::kText ? Text(peer.AccessibleName(), value)
                                                                : DISP_E_MEMBERNOTFOUND;
                  });
  }

  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (!description) return E_INVALIDARG;
    *description = nullptr;
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.get_accDescription(self, description); },
                  [](Scope&, Peer&) { return S_FALSE; });
  }

  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (!role) return E_INVALIDARG;
    VariantInit(role);
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.get_accRole(self, role); },
                  [&](Scope&, Peer& peer) {
                    role->vt = VT_I4;
                    role->lVal = RoleOf(peer.Kind());
                    return S_OK;
                  });
  }

  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (!state) return E_INVALIDARG;
    VariantInit(state);
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.get_accState(self, state); },
                  [&](Scope& s, Peer& peer) {
                    LONG bits = 0;
                    if (Invisible(*s.form, peer)) bits |= STATE_SYSTEM_INVISIBLE;
                    if (Unavailable(*s.form, peer)) bits |= STATE_SYSTEM_UNAVAILABLE;
                    if (!peer.Parent()) {
                      // Of a form's controls only its window takes the keyboard.
                      bits |= STATE_SYSTEM_FOCUSABLE;
                      if (GetFocus() == window_) bits |= STATE_SYSTEM_FOCUSED;
                    } else if (peer.Kind() == AccessibleKind::kStaticText || peer.Kind() == AccessibleKind::kGraphic) {
                      bits |= STATE_SYSTEM_READONLY;
                    }
                    state->vt = VT_I4;
                    state->lVal = bits;
                    return S_OK;
                  });
  }

  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    if (!help) return E_INVALIDARG;
    *help = nullptr;
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.get_accHelp(self, help); },
                  [](Scope&, Peer&) { return S_FALSE; });
  }

  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (!file || !topic) return E_INVALIDARG;
    *file = nullptr;
    *topic = 0;
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.get_accHelpTopic(file, self, topic); },
                  [](Scope&, Peer&) { return S_FALSE; });
  }

  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (!shortcut) return E_INVALIDARG;
    *shortcut = nullptr;
    // Captions are drawn as written: an ampersand marks no access key.
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.get_accKeyboardShortcut(self, shortcut); },
                  [](Scope&, Peer&) { return S_FALSE; });
  }

  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    if (!focus) return E_INVALIDARG;
    VariantInit(focus);
    Scope s;
    if (const HRESULT hr = Connect(s); FAILED(hr)) return hr;
    const HWND focused = GetFocus();
    if (!focused) return S_FALSE;
    if (focused == window_) {
      if (s.container != s.form) return S_FALSE;
      focus->vt = VT_I4;
      focus->lVal = CHILDID_SELF;
      return S_OK;
    }
    // A text box of this object's has the keyboard.
    for (Peer* child : ShownChildren(*s.container))
      if (OwnWindowOf(*s.form, *child) == focused) return Reference(s, *child, focus);
    return S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    if (!selection) return E_INVALIDARG;
    VariantInit(selection);
    Scope s;
    if (const HRESULT hr = Connect(s); FAILED(hr)) return hr;
    return S_FALSE;  // nothing here is ever selected
  }

  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (!action) return E_INVALIDARG;
    *action = nullptr;
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.get_accDefaultAction(self, action); },
                  [&](Scope&, Peer& peer) { return peer.Pressable() ? Text(kPressAction, action) : S_FALSE; });
  }

  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.accSelect(flags, self); },
                  [&](Scope& s, Peer& peer) {
                    if (peer.Parent() || flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
                    if (Invisible(*s.form, peer) || Unavailable(*s.form, peer)) return E_FAIL;
                    SetFocus(window_);
                    return S_OK;
                  });
  }

  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    if (!left || !top || !width || !height) return E_INVALIDARG;
    *left = *top = *width = *height = 0;
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.accLocation(left, top, width, height, self); },
                  [&](Scope& s, Peer& peer) {
                    RECT r = ClientArea(*s.form, peer);
                    MapWindowPoints(window_, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
                    *left = r.left;
                    *top = r.top;
                    *width = r.right - r.left;
                    *height = r.bottom - r.top;
                    return S_OK;
                  });
  }

  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    if (!end) return E_INVALIDARG;
    VariantInit(end);
    Scope s;
    Peer* from = nullptr;
    if (const HRESULT hr = Resolve(start, s, from); FAILED(hr)) return hr;
    switch (direction) {
      case NAVDIR_FIRSTCHILD:
      case NAVDIR_LASTCHILD: {
        const std::vector<Peer*> shown = IsContainer(*from) ? ShownChildren(*from) : std::vector<Peer*>();
        if (shown.empty()) return S_FALSE;
        return Reference(s, direction == NAVDIR_FIRSTCHILD ? *shown.front() : *shown.back(), end);
      }
      case NAVDIR_NEXT:
      case NAVDIR_PREVIOUS:
      case NAVDIR_UP:
      case NAVDIR_DOWN:
      case NAVDIR_LEFT:
      case NAVDIR_RIGHT:
        break;
      default:
        return E_INVALIDARG;
    }
    if (!from->Parent()) {
      // The client area's neighbours are the window's own parts.
      ComReference<IAccessible> system;
      const HRESULT hr =
          CreateStdAccessibleObject(window_, OBJID_CLIENT, kAccessibleIid, reinterpret_cast<void**>(system.Receive()));
      if (FAILED(hr)) return hr;
      VARIANT self;
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      return system->accNavigate(direction, self, end);
    }
    Peer* to = nullptr;
    if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) {
      const std::vector<Peer*> siblings = ShownChildren(*from->Parent());
      for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] != from) continue;
        if (direction == NAVDIR_NEXT && i + 1 < siblings.size()) to = siblings[i + 1];
        if (direction == NAVDIR_PREVIOUS && i > 0) to = siblings[i - 1];
      }
    } else {
      to = Nearest(*s.form, *from, direction);
    }
    return to ? Reference(s, *to, end) : S_FALSE;
  }

  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override {
    if (!hit) return E_INVALIDARG;
    VariantInit(hit);
    Scope s;
    if (const HRESULT hr = Connect(s); FAILED(hr)) return hr;
    if (Invisible(*s.form, *s.container)) return S_FALSE;
    POINT p{x, y};
    ScreenToClient(window_, &p);
    const RECT area = ClientArea(*s.form, *s.container);
    if (!PtInRect(&area, p)) return S_FALSE;
    // The topmost child there, labels included: a screen reader reads what
    // lies under the pointer, though the pointer's input goes through them.
    const std::vector<Peer*> shown = ShownChildren(*s.container);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
      const RECT r = ClientArea(*s.form, **it);
      if (PtInRect(&r, p)) return Reference(s, **it, hit);
    }
    hit->vt = VT_I4;
    hit->lVal = CHILDID_SELF;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return Answer(child, [&](IAccessible& own, VARIANT self) { return own.accDoDefaultAction(self); },
                  [&](Scope& s, Peer& peer) {
                    if (!peer.Pressable()) return DISP_E_MEMBERNOTFOUND;
                    // As a click: nothing for a button that cannot be clicked.
                    if (Invisible(*s.form, peer) || Unavailable(*s.form, peer)) return E_FAIL;
                    peer.Press();
                    return S_OK;
                  });
  }

  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  struct Scope {
    FormPeer* form = nullptr;
    Peer* container = nullptr;
  };

  ~ContainerObject() = default;

  static HRESULT TypeInfo(ITypeInfo** info) {
    ComReference<ITypeLib> library;
    const HRESULT hr = LoadRegTypeLib(kAccessibilityLibrary, 1, 1, 0, library.Receive());
    if (FAILED(hr)) return hr;
    return library->GetTypeInfoOfGuid(kAccessibleIid, info);
  }

  HRESULT Connect(Scope& s) const {
    if (const HRESULT hr = FormOf(window_, s.form); FAILED(hr)) return hr;
    s.container = container_ == 0 ? s.form : FindPeer(*s.form, container_);
    return s.container ? S_OK : CO_E_OBJNOTCONNECTED;
  }

  // The peer a child id names: this object's own, its n-th showing child, or
  // any peer of the form by its own id.
  HRESULT Resolve(const VARIANT& child, Scope& s, Peer*& peer) const {
    peer = nullptr;
    if (const HRESULT hr = Connect(s); FAILED(hr)) return hr;
    if (child.vt != VT_I4) return E_INVALIDARG;
    const LONG id = child.lVal;
    if (id == CHILDID_SELF) {
      peer = s.container;
    } else if (id > 0) {
      const std::vector<Peer*> shown = ShownChildren(*s.container);
      if (static_cast<std::size_t>(id) <= shown.size()) peer = shown[static_cast<std::size_t>(id) - 1];
    } else if (id != LONG_MIN) {
      peer = FindPeer(*s.form, -static_cast<long>(id));
    }
    return peer ? S_OK : E_INVALIDARG;
  }

  // How a client reaches `peer` from this object: the object of a container
  // or of a window, else a child id.
  HRESULT Reference(Scope& s, Peer& peer, VARIANT* out) const {
    VariantInit(out);
    if (&peer == s.container) {
      out->vt = VT_I4;
      out->lVal = CHILDID_SELF;
      return S_OK;
    }
    if (IAccessible* own = OwnWindowObject(*s.form, peer)) {
      out->vt = VT_DISPATCH;
      out->pdispVal = own;
      return S_OK;
    }
    if (IsContainer(peer)) {
      out->vt = VT_DISPATCH;
      out->pdispVal = new ContainerObject(window_, peer.Parent() ? peer.AccessibleId() : 0);
      return S_OK;
    }
    out->vt = VT_I4;
    out->lVal = ChildId(peer);
    return S_OK;
  }

  // Asks the system's object about a control with a window of its own, and
  // `ours` about the rest.
  template <class System, class Ours>
  HRESULT Answer(const VARIANT& child, System system, Ours ours) const {
    Scope s;
    Peer* peer = nullptr;
    if (const HRESULT hr = Resolve(child, s, peer); FAILED(hr)) return hr;
    if (const ComReference<IAccessible> own(OwnWindowObject(*s.form, *peer)); own) {
      VARIANT self;
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      return system(*own.Get(), self);
    }
    return ours(s, *peer);
  }

  LONG references_ = 1;
  const HWND window_;
  const long container_;
};

// Answers are marshalled by COM, which the window's thread must have: taken
// once, for the rest of the thread's life, as servers of MSAA objects do.
void EnsureCom() {
  thread_local const bool ready = [] {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    return SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
  }();
  (void)ready;
}

}  // namespace

LRESULT AnswerAccessibility(FormPeer& form, WPARAM wparam, LPARAM lparam) {
  // The frame and the title bar stay the system's; the client area is ours.
  if (static_cast<LONG>(static_cast<DWORD>(lparam)) != OBJID_CLIENT || !form.Handle() || !form.Control()) return 0;
  EnsureCom();
  const ComReference<IAccessible> object(new ContainerObject(form.Handle(), 0));
  const LRESULT answer = LresultFromObject(kAccessibleIid, wparam, object.Get());
  // Failing, the system's own object answers.
  return answer > 0 ? answer : 0;
}

void NotifyNameChanged(Peer& peer) {
  HWND window = peer.Window();
  // A window that does not show is read afresh when it does.
  if (!window || !IsWindowVisible(window) || !peer.Showing()) return;
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, peer.Parent() ? ChildId(peer) : CHILDID_SELF);
}

}  // namespace toolkit::win32
