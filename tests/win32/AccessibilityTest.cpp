// The windows as a screen reader reads them through MSAA: each window's
// client area by its role and title, its buttons, texts and panels found by
// walking the tree as NVDA walks it, buttons pressed through their default
// action, and the step counter heard with each new value.
#include "WinApi.h"

#include <ole2.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "Gdi.h"
#include "Unit_warning.h"
#include "Win32Desktop.h"

namespace {

using Microsoft::WRL::ComPtr;

// Not IID_IAccessible: oleacc's import library names it as a function.
const IID& kAccessibleIid = __uuidof(IAccessible);

// One thing a screen reader reads: the object it lies in, and its child id
// there (CHILDID_SELF for the object itself).
struct Element {
  ComPtr<IAccessible> object;
  LONG child = CHILDID_SELF;
  LONG role = 0;
  std::wstring name;
  LONG state = 0;
  std::wstring action;
  RECT location{};
};

// The result holds a plain VT_I4, which owns no memory, so callers pass it by value and need no
// VariantClear for it.
VARIANT ChildVariant(LONG child) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = child;
  return v;
}

// Takes ownership of the string: it is copied by its stored length, then freed, so the caller's
// pointer must not be used afterwards. A null BSTR gives an empty string, and SysFreeString
// accepts null.
std::wstring Take(BSTR text) {
  std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return taken;
}

// Asks for each property on its own. One that fails leaves the default in its field, so an element
// without a default action still comes back with its role and name. The result is a snapshot:
// later changes of state show only in a new Read. `object` must not be null, since it is called at
// once.
Element Read(ComPtr<IAccessible> object, LONG child) {
  Element e;
  e.object = std::move(object);
  e.child = child;
  const VARIANT id = ChildVariant(child);
  VARIANT v;
  VariantInit(&v);
  if (SUCCEEDED(e.object->get_accRole(id, &v)) && v.vt == VT_I4) e.role = v.lVal;
  // The same VARIANT serves role and state. A role may come back as a string, which has to be
  // freed, and clearing also resets the type, so a state that is not supplied cannot be mistaken
  // for the role.
  VariantClear(&v);
  if (SUCCEEDED(e.object->get_accState(id, &v)) && v.vt == VT_I4) e.state = v.lVal;
  VariantClear(&v);
  BSTR text = nullptr;
  if (SUCCEEDED(e.object->get_accName(id, &text))) e.name = Take(text);
  // Take has freed the name, so the pointer is reset before reuse. SUCCEEDED also lets S_FALSE
  // through, where the string may be null, and Take turns that into an empty action.
  text = nullptr;
  if (SUCCEEDED(e.object->get_accDefaultAction(id, &text))) e.action = Take(text);
  LONG x = 0, y = 0, w = 0, h = 0;
  // accLocation gives a corner and a size, while the tests compare rectangles with EqualRect. So x
  // = 10 with w = 30 is stored as left 10, right 40.
  if (SUCCEEDED(e.object->accLocation(&x, &y, &w, &h, id))) e.location = RECT{x, y, x + w, y + h};
  return e;
}

// What a child reference names, as seen from `from`: an object of its own,
// or an element of `from`. Takes the reference.
Element Referred(const ComPtr<IAccessible>& from, VARIANT& reference) {
  // A reference of neither kind, or an object without IAccessible, leaves this default element
  // with a null object; HitAt ends its descent on that.
  Element e;
  if (reference.vt == VT_DISPATCH && reference.pdispVal) {
    ComPtr<IAccessible> object;
    // QueryInterface adds a reference that `object` owns, so the element stays usable after the
    // variant's own reference is released below. On failure `object` stays null.
    reference.pdispVal->QueryInterface(kAccessibleIid, reinterpret_cast<void**>(object.GetAddressOf()));
    if (object) e = Read(object, CHILDID_SELF);
  } else if (reference.vt == VT_I4) {
    e = Read(from, reference.lVal);
  }
  VariantClear(&reference);
  return e;
}

ComPtr<IAccessible> ClientObject(HWND window) {
  ComPtr<IAccessible> object;
  const HRESULT hr =
      AccessibleObjectFromWindow(window, OBJID_CLIENT, kAccessibleIid, reinterpret_cast<void**>(object.GetAddressOf()));
  // EXPECT rather than ASSERT, because ASSERT can only return from a void function. The caller
  // gets a null pointer on failure; Walk and HitAt both test for it.
  EXPECT_EQ(hr, S_OK) << "no object for the window's client area";
  return object;
}

// Every element under a window's client area, the area first, walked as
// NVDA walks it: AccessibleChildren at each object, into each object child.
std::vector<Element> Walk(HWND window) {
  // The vector is both the result and the queue: children are appended while `next` moves along
  // it, so the walk goes level by level. One object's children stay together, in the order that
  // object gives them.
  std::vector<Element> found;
  ComPtr<IAccessible> root = ClientObject(window);
  if (!root) return found;
  found.push_back(Read(root, CHILDID_SELF));
  for (std::size_t next = 0; next < found.size(); ++next) {
    // An element with its own child id is only a part of its object and is not descended into.
    // Asking its object for children again would list the same siblings over and over.
    if (found[next].child != CHILDID_SELF) continue;
    // A copy of the pointer, not a reference into `found`: the push_back below may reallocate the
    // vector while this object is still in use.
    const ComPtr<IAccessible> object = found[next].object;
    LONG count = 0;
    if (FAILED(object->get_accChildCount(&count)) || count <= 0) continue;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    LONG obtained = 0;
    if (FAILED(AccessibleChildren(object.Get(), 0, count, children.data(), &obtained))) continue;
    // AccessibleChildren may deliver fewer entries than `count`, so only the first `obtained` are
    // read. Referred clears each one as it goes.
    for (LONG i = 0; i < obtained; ++i) found.push_back(Referred(object, children[static_cast<std::size_t>(i)]));
  }
  return found;
}

// Returns the first match in walk order, or null. Role and name must both match exactly. The
// pointer leads into the caller's vector, so it holds only while that vector lives unchanged.
const Element* Find(const std::vector<Element>& elements, LONG role, const std::wstring& name) {
  for (const Element& e : elements)
    if (e.role == role && e.name == name) return &e;
  return nullptr;
}

int Count(const std::vector<Element>& elements, LONG role) {
  int n = 0;
  for (const Element& e : elements) n += e.role == role;
  return n;
}

// Where a control is drawn, in screen pixels.
RECT ScreenRectOf(const TControl* control) {
  RECT r = ClientRectOf(control);
  // A RECT is laid out as two POINTs, top left and bottom right, hence the count of 2: both
  // corners go from client to screen coordinates.
  MapWindowPoints(WindowOf(control->ParentForm()), HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// What a screen reader's pointer finds at a point: down from the window's
// client area, object by object.
Element HitAt(HWND window, POINT point) {
  ComPtr<IAccessible> object = ClientObject(window);
  while (object) {
    VARIANT hit;
    VariantInit(&hit);
    // A point outside the object gives S_FALSE, not an error code, so the test is for S_OK
    // exactly. The caller then gets an empty element, whose name matches no button.
    if (object->accHitTest(point.x, point.y, &hit) != S_OK) return {};
    // A number ends the search: it is either one of this object's elements or CHILDID_SELF, the
    // object itself.
    if (hit.vt != VT_DISPATCH) return Referred(object, hit);
    Element inner = Referred(object, hit);
    // An object that answers with itself would be asked the same question for ever, so it is taken
    // as the final hit.
    if (inner.object == object) return inner;
    object = inner.object;
  }
  return {};
}

// The elements met going through an object's children with NAVDIR_NEXT
// from its first, up to the first child that is an object of its own.
std::vector<LONG> NextFromFirst(const ComPtr<IAccessible>& object) {
  std::vector<LONG> met;
  VARIANT at;
  VariantInit(&at);
  HRESULT hr = object->accNavigate(NAVDIR_FIRSTCHILD, ChildVariant(CHILDID_SELF), &at);
  // The loop ends at the last child, or at a child that comes as VT_DISPATCH. The limit of 100
  // stops it should the navigation run in a circle.
  while (hr == S_OK && at.vt == VT_I4 && met.size() < 100) {
    met.push_back(at.lVal);
    // The call reads the current position and writes the next one, so the two must not share a
    // variable. The old value is a plain number and needs no clearing before it is overwritten.
    const VARIANT current = at;
    hr = object->accNavigate(NAVDIR_NEXT, current, &at);
  }
  // If the loop stopped at an object child, `at` holds a reference to it, which is released here.
  VariantClear(&at);
  return met;
}

// True when at least one of the bits is set, so EXPECT_FALSE with two flags joined demands that
// neither is set.
bool Has(LONG state, LONG bits) { return (state & bits) != 0; }

TEST(Win32Accessibility, TheLauncherReadsAsAWindowOfItsNamedButtonsAndTitle) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        HWND window = WindowOf(Form2);
        const std::vector<Element> elements = Walk(window);
        // front() on an empty vector is undefined, so this has to stop the step first. ASSERT
        // leaves only the lambda it stands in, not the whole test.
        ASSERT_FALSE(elements.empty());
        const Element& area = elements.front();
        EXPECT_EQ(area.role, ROLE_SYSTEM_WINDOW);
        EXPECT_EQ(area.name, L"Зорвела");
        EXPECT_FALSE(Has(area.state, STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE));

        struct Button {
          const TControl* control;
          const wchar_t* name;
        };
        const Button buttons[] = {
            {Form2->SpeedButton1, L"Курс 1 - описание"},
            {Form2->SpeedButton2, L"Курс 2 - описание"},
            {Form2->SpeedButton3, L"Курс 3 - описание"},
            {Form2->SpeedButton4, L"Курс 4 - описание"},
            {Form2->SpeedButton5, L"Курс 5 - описание"},
            {Form2->SpeedButton6, L"Описание программы"},
            {Form2->SpeedButton7, L"Инструкция по использованию"},
            {Form2->SpeedButton9, L"About"},
            {Form2->SpeedButton10, L"Старт"},
        };
        // The exact count catches what the table cannot: a tenth push button in the tree fails
        // here even when all nine names below are found. SpeedButton8 is not in the table.
        EXPECT_EQ(Count(elements, ROLE_SYSTEM_PUSHBUTTON), 9);
        for (const Button& b : buttons) {
          SCOPED_TRACE(toolkit::win32::Utf8(b.name));
          const Element* button = Find(elements, ROLE_SYSTEM_PUSHBUTTON, b.name);
          ASSERT_NE(button, nullptr) << "no push button of that name";
          EXPECT_EQ(button->action, L"Нажать");
          EXPECT_FALSE(Has(button->state, STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE));
          const RECT drawn = ScreenRectOf(b.control);
          EXPECT_TRUE(EqualRect(&button->location, &drawn)) << "located where it is drawn";
          // The middle of the drawn rectangle, for example x = 140 for a button from 100 to 180.
          // The hit test goes down from the window afresh, so it checks the pointer's route
          // separately from the walk.
          const Element hit = HitAt(window, POINT{(drawn.left + drawn.right) / 2, (drawn.top + drawn.bottom) / 2});
          EXPECT_EQ(hit.name, b.name) << "found under the pointer";
        }
        const Element* title = Find(elements, ROLE_SYSTEM_STATICTEXT, L"Зорвела v 1.1.");
        ASSERT_NE(title, nullptr) << "the title label as static text";
        EXPECT_TRUE(Has(title->state, STATE_SYSTEM_READONLY));

        // Stepping through the children one by one meets the buttons, texts
        // and pictures the walk met, in the same order, either way; the last
        // child is the text box's own window.
        std::vector<const Element*> listed;
        // Keeps only the area's own simple elements. Child objects carry CHILDID_SELF, as does the
        // area itself, and elements deeper in the tree have another object.
        for (const Element& e : elements)
          if (e.object == area.object && e.child != CHILDID_SELF) listed.push_back(&e);
        const std::vector<LONG> met = NextFromFirst(area.object);
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(met.size(), listed.size());
        for (std::size_t i = 0; i < met.size(); ++i) {
          const Element e = Read(area.object, met[i]);
          EXPECT_EQ(e.role, listed[i]->role) << i;
          EXPECT_EQ(e.name, listed[i]->name) << i;
          EXPECT_TRUE(EqualRect(&e.location, &listed[i]->location)) << i;
          if (i == 0) continue;
          VARIANT previous;
          VariantInit(&previous);
          EXPECT_EQ(area.object->accNavigate(NAVDIR_PREVIOUS, ChildVariant(met[i]), &previous), S_OK);
          EXPECT_EQ(previous.vt, VT_I4);
          EXPECT_EQ(previous.lVal, met[i - 1]) << i;
        }
        LONG count = 0;
        EXPECT_EQ(area.object->get_accChildCount(&count), S_OK);
        // NextFromFirst stops before the text box, which is an object of its own, so the area
        // reports one child more than were met: 12 met would mean a count of 13.
        EXPECT_EQ(static_cast<std::size_t>(count), met.size() + 1) << "the text box follows";
        VARIANT last;
        VariantInit(&last);
        ASSERT_EQ(area.object->accNavigate(NAVDIR_LASTCHILD, ChildVariant(CHILDID_SELF), &last), S_OK);
        ASSERT_EQ(last.vt, VT_DISPATCH);
        ComPtr<IAccessible> text_box;
        last.pdispVal->QueryInterface(kAccessibleIid, reinterpret_cast<void**>(text_box.GetAddressOf()));
        // `text_box` has its own reference from QueryInterface, so the one in the variant can be
        // released now.
        VariantClear(&last);
        ASSERT_TRUE(text_box);
        HWND text_box_window = nullptr;
        EXPECT_EQ(WindowFromAccessibleObject(text_box.Get(), &text_box_window), S_OK);
        // Ties the accessible object to the real child window. Window class names are matched
        // without regard to case.
        EXPECT_EQ(text_box_window, FindWindowExW(window, nullptr, L"Edit", nullptr));
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

TEST(Win32Accessibility, AboutPressedThroughItsActionOpensAsADialogThatBlocksTheLauncher) {
  // These two carry results from one step to a later one and are captured by reference, so they
  // are declared outside the steps and before the script.
  ComPtr<IAccessible> about_area;
  bool press_returned = false;
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([&] {
        const std::vector<Element> elements = Walk(WindowOf(Form2));
        const Element* about = Find(elements, ROLE_SYSTEM_PUSHBUTTON, L"About");
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->object->accDoDefaultAction(ChildVariant(about->child)), S_OK);
        // Reached only once the action has returned. Had the modal window run inside that call,
        // the flag would still be false when the next step looks at it.
        press_returned = true;
      })
      .WaitUntil("About shows", [] { return Shown(FormAbout); })
      .Do([&] {
        // A screen reader is not held by the modal window a press opens.
        EXPECT_TRUE(press_returned) << "the press returned before About opened";
        const std::vector<Element> elements = Walk(WindowOf(FormAbout));
        ASSERT_FALSE(elements.empty());
        EXPECT_EQ(elements.front().role, ROLE_SYSTEM_DIALOG);
        EXPECT_EQ(elements.front().name, L"About");
        // This reference is kept on purpose past the closing of About, for the last step to call
        // an object whose window is gone.
        about_area = elements.front().object;
        EXPECT_EQ(Count(elements, ROLE_SYSTEM_PANE), 1) << "its bottom bar";

        const std::vector<Element> launcher = Walk(WindowOf(Form2));
        const Element* start = Find(launcher, ROLE_SYSTEM_PUSHBUTTON, L"Старт");
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(Has(start->state, STATE_SYSTEM_UNAVAILABLE)) << "under the modal window";
        // The press must be refused with a result other than S_OK; the step after About closes
        // checks that it had no delayed effect either.
        EXPECT_NE(start->object->accDoDefaultAction(ChildVariant(start->child)), S_OK);
        CloseWindow(FormAbout);
      })
      .WaitUntil("About is closed and its window given back", [] { return WindowOf(FormAbout) == nullptr; })
      .Do([] {
        // The tree is walked again because the elements read earlier hold the state of that
        // moment.
        const std::vector<Element> launcher = Walk(WindowOf(Form2));
        const Element* start = Find(launcher, ROLE_SYSTEM_PUSHBUTTON, L"Старт");
        ASSERT_NE(start, nullptr);
        EXPECT_FALSE(Has(start->state, STATE_SYSTEM_UNAVAILABLE));
        EXPECT_FALSE(Shown(Form1)) << "the press refused under About was not kept for later";
      })
      .Do([&] {
        // An object a screen reader kept outlives the window: it says so.
        ASSERT_TRUE(about_area);
        LONG count = -1;
        EXPECT_EQ(about_area->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
        BSTR name = nullptr;
        EXPECT_EQ(about_area->get_accName(ChildVariant(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
        EXPECT_EQ(name, nullptr);
        // Released before the launcher closes; otherwise the reference would last until the test
        // function returns, after the script has run.
        about_area.Reset();
        CloseWindow(Form2);
      });
  EXPECT_EQ(script.Run(), 0);
}

// The name changes the program announces, read as a screen reader reads them
// when it hears them.
struct Heard {
  HWND window;
  LONG object;
  LONG child;
  std::wstring name;
};
// Global because a WinEvent callback has no parameter for the caller's own data. Tests that use it
// clear it first.
std::vector<Heard> heard;

// The name is read when the event arrives, not when the change was made. If the counter has moved
// from 1 to 2 by then, both events read 2.
void CALLBACK HearNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  ComPtr<IAccessible> source;
  VARIANT id;
  VariantInit(&id);
  std::wstring name;
  if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, source.GetAddressOf(), &id))) {
    const Element e = Referred(source, id);
    name = e.name;
  }
  // Recorded even when the object could not be reached, with an empty name, so the failure shows
  // up in the test's checks instead of vanishing.
  heard.push_back({window, object, child, name});
}

TEST(Win32Accessibility, TheStepCounterIsHeardWithEachNewValue) {
  heard.clear();
  // Listens to this one event, from this process only. Out-of-context events are delivered to the
  // thread that set the hook while it handles messages, so `heard` needs no lock.
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                             &HearNameChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        const std::vector<Element> elements = Walk(WindowOf(Form2));
        const Element* start = Find(elements, ROLE_SYSTEM_PUSHBUTTON, L"Старт");
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->object->accDoDefaultAction(ChildVariant(start->child)), S_OK);
      })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([] {
        const std::vector<Element> elements = Walk(WindowOf(Form1));
        ASSERT_FALSE(elements.empty());
        EXPECT_EQ(elements.front().role, ROLE_SYSTEM_DIALOG) << "shown modally";
        EXPECT_EQ(elements.front().name, L"Зорвела");
        // The counters are static texts in the bottom bar, a pane of its own
        // as the lesson buttons' bar is theirs.
        const RECT counter = ScreenRectOf(Form1->Label1);
        const RECT bar = ScreenRectOf(Form1->Panel1);
        const RECT lessons = ScreenRectOf(Form1->PanelLeft);
        const Element* counter_text = nullptr;
        const Element* bar_pane = nullptr;
        const Element* lessons_pane = nullptr;
        for (const Element& e : elements) {
          // The counter's text changes, so it is found by role and by the place where it is drawn;
          // the two bars are found the same way.
          if (e.role == ROLE_SYSTEM_STATICTEXT && EqualRect(&e.location, &counter)) counter_text = &e;
          if (e.role == ROLE_SYSTEM_PANE && EqualRect(&e.location, &bar)) bar_pane = &e;
          if (e.role == ROLE_SYSTEM_PANE && EqualRect(&e.location, &lessons)) lessons_pane = &e;
        }
        ASSERT_NE(counter_text, nullptr);
        EXPECT_EQ(counter_text->name, L"0");
        ASSERT_NE(bar_pane, nullptr);
        // A simple element carries the object it lies in, so equal pointers mean that the counter
        // belongs to the bar's object.
        EXPECT_EQ(counter_text->object, bar_pane->object) << "the counter lies in the bottom bar";
        ASSERT_NE(lessons_pane, nullptr);
        for (int lesson = 1; lesson <= 5; ++lesson) {
          const Element* button =
              Find(elements, ROLE_SYSTEM_PUSHBUTTON, L"Занятие N " + std::to_wstring(lesson));
          ASSERT_NE(button, nullptr) << "lesson " << lesson;
          EXPECT_EQ(button->object, lessons_pane->object) << "lesson " << lesson << " in the lessons' bar";
        }
        // Hidden words are not read out.
        EXPECT_EQ(Find(elements, ROLE_SYSTEM_STATICTEXT, L"ЖИЗНЬ ОДНА"), nullptr);

        const Element* fifth = Find(elements, ROLE_SYSTEM_PUSHBUTTON, L"Занятие N 5");
        // `fifth` is not tested for null because the loop above has already asserted that this
        // very name is found in the same elements.
        EXPECT_EQ(fifth->object->accDoDefaultAction(ChildVariant(fifth->child)), S_OK);
      })
      // The photosensitivity warning comes first and reads as a dialog: its
      // title, its whole text and the button that takes it.
      .WaitUntil("the warning", [] { return Shown(FormWarning); })
      .Do([] {
        // The order matters: while the warning is open, neither the question box nor Timer5 may
        // have started.
        EXPECT_EQ(OpenMessageBox(), nullptr) << "the question came with the warning";
        EXPECT_FALSE(Form1->Timer5->Enabled());
        const std::vector<Element> elements = Walk(WindowOf(FormWarning));
        ASSERT_FALSE(elements.empty());
        EXPECT_EQ(elements.front().role, ROLE_SYSTEM_DIALOG);
        EXPECT_EQ(elements.front().name, L"Внимание: вспышки света");
        EXPECT_NE(Find(elements, ROLE_SYSTEM_STATICTEXT, L"Внимание: вспышки света"), nullptr);
        // Its text box, the window's last child, read as a screen reader
        // reads a text box: the edit window's own object, a text whose
        // value is the whole text.
        HWND edit = FindWindowExW(WindowOf(FormWarning), nullptr, L"EDIT", nullptr);
        ASSERT_NE(edit, nullptr);
        const Element box = Read(ClientObject(edit), CHILDID_SELF);
        EXPECT_EQ(box.role, ROLE_SYSTEM_TEXT);
        std::wstring text;
        BSTR value = nullptr;
        if (box.object && box.object->get_accValue(ChildVariant(CHILDID_SELF), &value) == S_OK && value) text = value;
        // The value belongs to the caller and is freed whether or not it was copied; null is
        // accepted when the call gave none.
        SysFreeString(value);
        // Samples from the text rather than the whole of it. A failure prints at most the first
        // 200 characters of what was read.
        for (const wchar_t* words : {L"Занятия 1, 2, 3 и 4 мигают", L"насыщенным красным", L"Escape", L"закройте один глаз"})
          EXPECT_NE(text.find(words), std::wstring::npos) << toolkit::win32::Utf8(words) << " in "
                                                          << toolkit::win32::Utf8(text.substr(0, 200));
        const Element* take = Find(elements, ROLE_SYSTEM_PUSHBUTTON, L"Понятно, начать занятие");
        ASSERT_NE(take, nullptr);
        // Cleared before the press, so that what the later step examines was heard only after the
        // warning was taken.
        heard.clear();
        EXPECT_EQ(take->object->accDoDefaultAction(ChildVariant(take->child)), S_OK);
      })
      .WaitUntil("the question", [] { return OpenMessageBox() && TitleOf(OpenMessageBox()) == L"Confirm"; })
      .Do([] { EXPECT_TRUE(PressBoxButton(OpenMessageBox(), L"&Yes")); })
      .WaitUntil("the instruction", [] { return OpenMessageBox() && TitleOf(OpenMessageBox()) == L"Information"; })
      .Do([] { EXPECT_TRUE(PressBoxButton(OpenMessageBox(), L"OK")); })
      .WaitUntil("the counter reaches 3", [] { return StepCount >= 3; })
      .Do([] {
        HWND screen = WindowOf(Form1);
        std::vector<Heard> counted;
        // Other windows of the process can announce names too, so only events from the exercise
        // screen are judged.
        for (const Heard& h : heard)
          if (h.window == screen) counted.push_back(h);
        // Events arrive after the change they report, so two are asked for although the count has
        // already reached 3. The check also guards the front() calls below.
        ASSERT_GE(counted.size(), 2u) << "a change heard for each new value";
        int last = 0;
        for (const Heard& h : counted) {
          EXPECT_EQ(h.object, OBJID_CLIENT);
          EXPECT_EQ(h.child, counted.front().child) << "the counter alone changes its name";
          // std::stoi throws on an empty string. An unread name is therefore turned into 0, which
          // fails the check for at least 1.
          const int value = std::stoi(h.name.empty() ? L"0" : h.name);
          // Equal values are allowed because a name is read late: 2, 2, 3 is a proper sequence,
          // while 3, 2 is not.
          EXPECT_GE(value, last) << "heard in order";
          EXPECT_GE(value, 1);
          last = value;
        }
        // The element the events name reads the counter's value now.
        ComPtr<IAccessible> source;
        VARIANT id;
        VariantInit(&id);
        ASSERT_EQ(AccessibleObjectFromEvent(screen, OBJID_CLIENT, counted.front().child, source.GetAddressOf(), &id),
                  S_OK);
        const Element counter = Referred(source, id);
        EXPECT_EQ(counter.role, ROLE_SYSTEM_STATICTEXT);
        // Compared with the caption of this moment, not with the last value heard, as the counter
        // may have moved on since.
        EXPECT_EQ(counter.name, toolkit::win32::Wide(Form1->Label1->Caption()));
        const RECT drawn = ScreenRectOf(Form1->Label1);
        EXPECT_TRUE(EqualRect(&counter.location, &drawn));
      })
      .Do([] { PressKey(Form1, VK_ESCAPE); })
      .WaitUntil("the exercise screen is closed", [] { return !Shown(Form1); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
  // A fatal check inside a step leaves only that step's lambda, so the hook is still removed here
  // after the script ends.
  UnhookWinEvent(hook);
}

}  // namespace
