/*
 * Joins the backend's C++ calls to the ZorvelaPage object in the page's JavaScript, in two layers.
 * A function of the page namespace turns enums, bools and std::string into numbers and C strings;
 * its zv_ partner takes them across and decodes the C strings as UTF-8. Results come back as a
 * return value, or through a small int array on the caller's stack when there are several. Nothing
 * is remembered on this side: windows, texts, pictures and accessible elements are known by
 * integer ids, so a caller must keep its id to use or destroy the thing later.
 */
#include "Page.h"

#include <emscripten.h>

// The EM_JS bodies only pass their arguments on to page.js.
// clang-format off
EM_JS(int, zv_has_event, (), { return ZorvelaPage.hasEvent() ? 1 : 0; });
// handleSleep unwinds the C++ stack and returns to the browser, which can then run its own events;
// calling wakeUp rebuilds the stack and the program goes on after this call. A plain blocking loop
// here would keep the browser from delivering the very event awaited.
EM_JS(void, zv_wait_for_event, (), {
  Asyncify.handleSleep(function (wakeUp) { ZorvelaPage.waitForEvent(wakeUp); });
});
// A pointer reaches JavaScript as a byte address in the program's memory, so the page writes the
// ints through the heap there. The kind is the return value and the four fields go through the
// pointer.
EM_JS(int, zv_next_event, (int* out), { return ZorvelaPage.nextEvent(out); });
EM_JS(double, zv_now, (), { return ZorvelaPage.now(); });
EM_JS(void, zv_arm_wake_up, (double deadline), { ZorvelaPage.armWakeUp(deadline); });
EM_JS(void, zv_request_frame, (), { ZorvelaPage.requestFrame(); });
EM_JS(int, zv_viewport_width, (), { return ZorvelaPage.viewportWidth(); });
EM_JS(int, zv_viewport_height, (), { return ZorvelaPage.viewportHeight(); });
EM_JS(double, zv_ratio, (), { return ZorvelaPage.ratio(); });
EM_JS(int, zv_coarse_pointer, (), { return ZorvelaPage.coarsePointer() ? 1 : 0; });
EM_JS(int, zv_css_viewport_width, (), { return ZorvelaPage.cssViewportWidth(); });
EM_JS(int, zv_css_viewport_height, (), { return ZorvelaPage.cssViewportHeight(); });
EM_JS(double, zv_device_pixel_ratio, (), { return ZorvelaPage.devicePixelRatio(); });
EM_JS(void, zv_fit_desktop, (int w, int h), { ZorvelaPage.fitDesktop(w, h); });
// A bool widened to int arrives in JavaScript as the number 0 or 1, not as true or false, so a
// strict comparison with true would fail on it.
EM_JS(void, zv_set_full_screen, (int id, int on), { ZorvelaPage.setFullScreen(id, on); });
EM_JS(void, zv_set_windows_above, (int count), { ZorvelaPage.setWindowsAbove(count); });
EM_JS(void, zv_set_touch, (int id, int mode), { ZorvelaPage.setTouch(id, mode); });
// UTF8ToString makes JavaScript copies, so the C strings need to live no longer than the call
// itself.
EM_JS(void, zv_measure, (const char* font, const char* text, int* out), {
  ZorvelaPage.measure(UTF8ToString(font), UTF8ToString(text), out);
});
EM_JS(void, zv_create_window, (int id, const char* role), { ZorvelaPage.createWindow(id, UTF8ToString(role)); });
EM_JS(void, zv_destroy_window, (int id), { ZorvelaPage.destroyWindow(id); });
EM_JS(int, zv_place_window, (int id, int x, int y, int w, int h, const char* title), {
  return ZorvelaPage.placeWindow(id, x, y, w, h, UTF8ToString(title));
});
EM_JS(void, zv_show_window, (int id, int shown), { ZorvelaPage.showWindow(id, shown); });
EM_JS(void, zv_raise_window, (int id), { ZorvelaPage.raiseWindow(id); });
EM_JS(void, zv_set_modal, (int id, int modal), { ZorvelaPage.setModal(id, modal); });
EM_JS(void, zv_set_inert, (int id, int inert), { ZorvelaPage.setInert(id, inert); });
EM_JS(void, zv_begin, (int id, int x, int y, int w, int h), { ZorvelaPage.begin(id, x, y, w, h); });
EM_JS(void, zv_end, (int id), { ZorvelaPage.end(id); });
EM_JS(void, zv_clip, (int id, int x, int y, int w, int h), { ZorvelaPage.clip(id, x, y, w, h); });
EM_JS(void, zv_unclip, (int id), { ZorvelaPage.unclip(id); });
// WebAssembly hands a 32-bit integer to JavaScript as signed. A colour of 24 bits is unchanged,
// but a value with its top bit set turns negative: 0xFF000000 arrives as -16777216.
EM_JS(void, zv_fill, (int id, int x, int y, int w, int h, unsigned rgb), { ZorvelaPage.fill(id, x, y, w, h, rgb); });
EM_JS(void, zv_text, (int id, double x, double y, const char* text, const char* font, unsigned rgb), {
  ZorvelaPage.text(id, x, y, UTF8ToString(text), UTF8ToString(font), rgb);
});
EM_JS(void, zv_line, (int id, double x0, double y0, double x1, double y1, double w, unsigned rgb), {
  ZorvelaPage.line(id, x0, y0, x1, y1, w, rgb);
});
// The address of w * h pixels of 32 bits. WebAssembly memory is little-endian, so a 0xAARRGGBB
// pixel lies there as the bytes B, G, R, A, while a canvas's ImageData holds R, G, B, A.
EM_JS(int, zv_add_image, (const unsigned* pixels, int w, int h), { return ZorvelaPage.addImage(pixels, w, h); });
EM_JS(void, zv_remove_image, (int image), { ZorvelaPage.removeImage(image); });
EM_JS(void, zv_image, (int id, int image, int x, int y, int w, int h), { ZorvelaPage.image(id, image, x, y, w, h); });
EM_JS(void, zv_create_text, (int id, int window), { ZorvelaPage.createText(id, window); });
EM_JS(void, zv_destroy_text, (int id), { ZorvelaPage.destroyText(id); });
EM_JS(void, zv_place_text, (int id, int x, int y, int w, int h, int shown), {
  ZorvelaPage.placeText(id, x, y, w, h, shown);
});
EM_JS(void, zv_clip_text, (int id, int left, int top, int right, int bottom), {
  ZorvelaPage.clipText(id, left, top, right, bottom);
});
EM_JS(void, zv_set_text, (int id, const char* text, const char* font, int line_height, unsigned rgb,
                          unsigned background, int border, int wrap, int scroll_bar), {
  ZorvelaPage.setText(id, UTF8ToString(text), UTF8ToString(font), line_height, rgb, background, border, wrap,
                      scroll_bar);
});
EM_JS(void, zv_name_text, (int id, const char* name), { ZorvelaPage.nameText(id, UTF8ToString(name)); });
EM_JS(int, zv_create_accessible, (const char* kind, int window, int parent), {
  return ZorvelaPage.createAccessible(UTF8ToString(kind), window, parent);
});
EM_JS(void, zv_destroy_accessible, (int id), { ZorvelaPage.destroyAccessible(id); });
EM_JS(void, zv_place_accessible, (int id, int x, int y, int w, int h, int shown), {
  ZorvelaPage.placeAccessible(id, x, y, w, h, shown);
});
EM_JS(void, zv_set_accessible_text, (int id, const char* text, const char* font), {
  ZorvelaPage.setAccessibleText(id, UTF8ToString(text), UTF8ToString(font));
});
EM_JS(void, zv_set_accessible_enabled, (int id, int enabled), { ZorvelaPage.setAccessibleEnabled(id, enabled); });
EM_JS(void, zv_raise_accessible, (int id), { ZorvelaPage.raiseAccessible(id); });
EM_JS(void, zv_focus_accessible, (int id), { ZorvelaPage.focusAccessible(id); });
EM_JS(void, zv_describe_window, (int window, int id), { ZorvelaPage.describeWindow(window, id); });
EM_JS(void, zv_set_icon, (const unsigned* pixels, int w, int h), { ZorvelaPage.setIcon(pixels, w, h); });
EM_JS(void, zv_painted, (), { ZorvelaPage.painted(); });
EM_JS(void, zv_ended, (), { ZorvelaPage.ended(); });
EM_JS(int, zv_tracing, (), { return ZorvelaPage.tracing() ? 1 : 0; });
EM_JS(void, zv_trace_tick, (double deadline, double woke), { ZorvelaPage.traceTick(deadline, woke); });
EM_JS(void, zv_trace_painted, (), { ZorvelaPage.tracePainted(); });
// clang-format on

namespace toolkit::web::page {

bool HasEvent() { return zv_has_event() != 0; }
void WaitForEvent() { zv_wait_for_event(); }
// Takes the kind from the return value and the fields from the array, so the call must come before
// the array is read.
Event NextEvent() {
  // Zeroed first, so that a field the page leaves unwritten for some kind reads as 0.
  int out[4] = {};
  Event event;
  // The number is cast unchecked, so the order of EventKind is part of the agreement with page.js:
  // kTimer is 1 and kScroll is 13. An enumerator put in the middle would shift the meaning of
  // those after it.
  event.kind = static_cast<EventKind>(zv_next_event(out));
  event.a = out[0];
  event.b = out[1];
  event.c = out[2];
  event.d = out[3];
  return event;
}

double Now() { return zv_now(); }
// A negative deadline, which disarms, goes across as it is; the page tells the two cases apart.
void ArmWakeUp(double deadline_ms) { zv_arm_wake_up(deadline_ms); }
void RequestFrame() { zv_request_frame(); }

int ViewportWidth() { return zv_viewport_width(); }
int ViewportHeight() { return zv_viewport_height(); }
void FitDesktop(int width, int height) { zv_fit_desktop(width, height); }
double PixelRatio() { return zv_ratio(); }
bool CoarsePointer() { return zv_coarse_pointer() != 0; }
int CssViewportWidth() { return zv_css_viewport_width(); }
int CssViewportHeight() { return zv_css_viewport_height(); }
double DevicePixelRatio() { return zv_device_pixel_ratio(); }
void SetFullScreen(int id, bool on) { zv_set_full_screen(id, on); }
void SetWindowsAbove(int count) { zv_set_windows_above(count); }

// The page fills the array in the order of TextMetrics' members. With 20, 16 and 12 the text is 20
// wide and 16 high with an ascent of 12, which leaves 4 for the descent.
TextMetrics Measure(const std::string& css_font, const std::string& text) {
  int out[3] = {};
  zv_measure(css_font.c_str(), text.c_str(), out);
  return {out[0], out[1], out[2]};
}

// The caller chooses the id here, as it does for CreateText; AddImage and CreateAccessible return
// one chosen by the page instead.
void CreateWindow(int id, const char* role) { zv_create_window(id, role); }
void DestroyWindow(int id) { zv_destroy_window(id); }
bool PlaceWindow(int id, int x, int y, int width, int height, const std::string& title) {
  return zv_place_window(id, x, y, width, height, title.c_str()) != 0;
}
void ShowWindow(int id, bool shown) { zv_show_window(id, shown); }
void RaiseWindow(int id) { zv_raise_window(id); }
void SetModal(int id, bool modal) { zv_set_modal(id, modal); }
void SetInert(int id, bool inert) { zv_set_inert(id, inert); }
// The enum's explicit values 0 to 2 are what the page receives, so they must stay in step with it.
void SetTouch(int id, Touch touch) { zv_set_touch(id, static_cast<int>(touch)); }

void Begin(int id, int x, int y, int width, int height) { zv_begin(id, x, y, width, height); }
void End(int id) { zv_end(id); }
void Clip(int id, int x, int y, int width, int height) { zv_clip(id, x, y, width, height); }
void Unclip(int id) { zv_unclip(id); }
void Fill(int id, int x, int y, int width, int height, std::uint32_t rgb) { zv_fill(id, x, y, width, height, rgb); }
// The text crosses as a C string, so it ends at its first zero byte whatever the string's size.
void Text(int id, double x, double y, const std::string& text, const std::string& css_font, std::uint32_t rgb) {
  zv_text(id, x, y, text.c_str(), css_font.c_str(), rgb);
}
void Line(int id, double x0, double y0, double x1, double y1, double width, std::uint32_t rgb) {
  zv_line(id, x0, y0, x1, y1, width, rgb);
}
int AddImage(const std::uint32_t* pixels, int width, int height) { return zv_add_image(pixels, width, height); }
void RemoveImage(int image) { zv_remove_image(image); }
void Image(int id, int image, int x, int y, int width, int height) { zv_image(id, image, x, y, width, height); }

void CreateText(int id, int window) { zv_create_text(id, window); }
void DestroyText(int id) { zv_destroy_text(id); }
void PlaceText(int id, int x, int y, int width, int height, bool shown) {
  zv_place_text(id, x, y, width, height, shown);
}
// These are edges within the element's own box, not a width and height. A memo from 10 to 110
// across, visible up to 60, gives left 0 and right 50; one wholly out of view gets equal edges on
// at least one axis.
void ClipText(int id, int left, int top, int right, int bottom) { zv_clip_text(id, left, top, right, bottom); }
void SetText(int id, const std::string& text, const std::string& css_font, int line_height, std::uint32_t rgb,
             std::uint32_t background, bool border, bool wrap, bool scroll_bar) {
  zv_set_text(id, text.c_str(), css_font.c_str(), line_height, rgb, background, border, wrap, scroll_bar);
}

void NameText(int id, const std::string& name) { zv_name_text(id, name.c_str()); }

// The kind crosses as a word, so reordering AccessibleKind does no harm, but a new kind needs a
// case here and a word that page.js knows. Callers such as MessageBoxWindow keep 0 for having no
// element, so a returned id must not be 0.
int CreateAccessible(AccessibleKind kind, int window, int parent) {
  // Stands for a value outside the enumerators; the switch has no default, which lets a compiler
  // warn of a kind left out.
  const char* name = "panel";
  switch (kind) {
    case AccessibleKind::kButton: name = "button"; break;
    case AccessibleKind::kLabel: name = "label"; break;
    case AccessibleKind::kPanel: name = "panel"; break;
    case AccessibleKind::kImage: name = "image"; break;
    case AccessibleKind::kText: name = "text"; break;
    case AccessibleKind::kBoxButton: name = "boxbutton"; break;
    case AccessibleKind::kClose: name = "close"; break;
  }
  return zv_create_accessible(name, window, parent);
}
void DestroyAccessible(int id) { zv_destroy_accessible(id); }
void PlaceAccessible(int id, int x, int y, int width, int height, bool shown) {
  zv_place_accessible(id, x, y, width, height, shown);
}
// An empty font is passed on as an empty string, not left out.
void SetAccessibleText(int id, const std::string& text, const std::string& css_font) {
  zv_set_accessible_text(id, text.c_str(), css_font.c_str());
}
void SetAccessibleEnabled(int id, bool enabled) { zv_set_accessible_enabled(id, enabled); }
void RaiseAccessible(int id) { zv_raise_accessible(id); }
void FocusAccessible(int id) { zv_focus_accessible(id); }
void DescribeWindow(int window, int id) { zv_describe_window(window, id); }

void SetIcon(const std::uint32_t* pixels, int width, int height) { zv_set_icon(pixels, width, height); }
void Painted() { zv_painted(); }
void Ended() { zv_ended(); }

bool Tracing() { return zv_tracing() != 0; }
// Both times go over as they are; how late the tick woke is not worked out here.
void TraceTick(double deadline_ms, double woke_ms) { zv_trace_tick(deadline_ms, woke_ms); }
void TracePainted() { zv_trace_painted(); }

}  // namespace toolkit::web::page
