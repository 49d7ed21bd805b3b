// The page, as the browser backend reaches it: the calls into page.js, each
// a thin EM_JS function (Page.cpp). Coordinates are the page's layout pixels
// (the class library's), relative to a window's top-left corner, frame
// included.
#pragma once

#include <cstdint>
#include <string>

namespace toolkit::web::page {

// What the message loop takes from the page's queue, one at a time.
enum class EventKind {
  kNone = 0,
  kTimer,
  kFrame,
  kPointerDown,
  kPointerUp,
  kPointerMove,
  kPointerLeave,
  kKey,
  kResize,          // the viewport changed
  kBack,            // the browser's back button or gesture
  kFullScreenLeft,  // the browser left full screen by its own means
  kPress,           // assistive technology pressed an accessible element
  kFocus,           // the page's focus moved to an accessible element
  kScroll,          // a finger's drag or a wheel over a window: d pixels further down
};
struct Event {
  EventKind kind = EventKind::kNone;
  // window, x, y (and for kScroll the pixels d); key code and shift state;
  // window and accessible element
  int a = 0, b = 0, c = 0, d = 0;
};

bool HasEvent();
// Waits for an event: the program's one suspension point (Asyncify).
void WaitForEvent();
Event NextEvent();

// performance.now() less the time the page was hidden, in milliseconds: the
// program's clock stands still while no one sees it.
double Now();
// Queues a kTimer once `deadline_ms` has come; a negative one disarms.
void ArmWakeUp(double deadline_ms);
// Queues a kFrame at the next animation frame.
void RequestFrame();

// The desktop, in layout pixels: the viewport, or more where it is too
// small for `FitDesktop`'s size and so shown scaled down.
int ViewportWidth();
int ViewportHeight();
void FitDesktop(int width, int height);
// Device pixels per layout pixel.
double PixelRatio();
// Whether the page's main pointer is coarse (a finger's).
bool CoarsePointer();
// The viewport in CSS pixels, whatever the desktop's scale, and the device's
// pixels per CSS pixel (the browser's zoom included).
int CssViewportWidth();
int CssViewportHeight();
double DevicePixelRatio();

// The window covering the page asks for the browser's full screen and a
// screen wake lock; off lets both go.
void SetFullScreen(int id, bool on);
// How many windows lie open above the lowest: the back button closes them.
void SetWindowsAbove(int count);

struct TextMetrics {
  int width = 0;
  int height = 0;  // ascent and descent
  int ascent = 0;
};
TextMetrics Measure(const std::string& css_font, const std::string& text);

// Windows. `role` is what a screen reader is told ("dialog", "alertdialog").
void CreateWindow(int id, const char* role);
void DestroyWindow(int id);
// True when its canvas was made anew, and so is blank.
bool PlaceWindow(int id, int x, int y, int width, int height, const std::string& title);
void ShowWindow(int id, bool shown);
void RaiseWindow(int id);
void SetModal(int id, bool modal);
void SetInert(int id, bool inert);
// What a touch on the window does.
enum class Touch {
  kBrowser = 0,  // the browser's own: pan, pinch, double tap
  kDrag = 1,     // a drag scrolls the window's content (kScroll); two fingers zoom
  kAll = 2,      // every touch is the window's
};
void SetTouch(int id, Touch touch);

// Drawing on a window's canvas, between Begin and End, clipped to the
// rectangle given to Begin.
void Begin(int id, int x, int y, int width, int height);
void End(int id);
void Clip(int id, int x, int y, int width, int height);
void Unclip(int id);
void Fill(int id, int x, int y, int width, int height, std::uint32_t rgb);
// Text on its baseline at (x, y).
void Text(int id, double x, double y, const std::string& text, const std::string& css_font, std::uint32_t rgb);
void Line(int id, double x0, double y0, double x1, double y1, double width, std::uint32_t rgb);
// Pictures of 0xAARRGGBB pixels, kept by the page until removed.
int AddImage(const std::uint32_t* pixels, int width, int height);
void RemoveImage(int image);
void Image(int id, int image, int x, int y, int width, int height);

// Read-only text elements over a window.
void CreateText(int id, int window);
void DestroyText(int id);
void PlaceText(int id, int x, int y, int width, int height, bool shown);
// Shows only the part of a text element from (left, top) to (right,
// bottom) of its own box: the rest lies outside its window's client area.
void ClipText(int id, int left, int top, int right, int bottom);
// A text that does not fit its box is scrolled by a finger or the wheel;
// `scroll_bar` shows the box's bar for it.
void SetText(int id, const std::string& text, const std::string& css_font, int line_height, std::uint32_t rgb,
             std::uint32_t background, bool border, bool wrap, bool scroll_bar);

// Names a text element for a screen reader.
void NameText(int id, const std::string& name);
// Gives a text element the page's focus, with a ring of colour `ring_rgb`,
// or none for -1.
void FocusText(int id, int ring_rgb);

// The accessibility tree: an element per control that a screen reader reads,
// inside its window's element (or its parent control's), at the control's
// place relative to that, taking no pointer input.
// kClose: a window's close control, named "Закрыть", kept out of the
// program's own Tab order.
enum class AccessibleKind { kButton, kLabel, kPanel, kImage, kText, kBoxButton, kClose };
// `parent` 0: directly in the window's element. Returns the element's id.
int CreateAccessible(AccessibleKind kind, int window, int parent);
void DestroyAccessible(int id);
void PlaceAccessible(int id, int x, int y, int width, int height, bool shown);
// Its text (a button's name, a label's text), in its drawn face when given.
void SetAccessibleText(int id, const std::string& text, const std::string& css_font);
void SetAccessibleEnabled(int id, bool enabled);
// Puts it after its siblings, where it now lies above them.
void RaiseAccessible(int id);
void FocusAccessible(int id);
// The window's description is that element's text (a message box's).
void DescribeWindow(int window, int id);

void SetIcon(const std::uint32_t* pixels, int width, int height);
// The first frame was drawn; the program ended.
void Painted();
void Ended();

// The benchmark's tick record (bench/web), asked for by the page.
bool Tracing();
void TraceTick(double deadline_ms, double woke_ms);
void TracePainted();

}  // namespace toolkit::web::page
