// The page, as the browser backend reaches it: the calls into page.js, each
// a thin EM_JS function (Page.cpp). Coordinates are the page's layout pixels
// (the class library's), relative to a window's top-left corner, frame
// included.
#pragma once

#include <cstdint>
#include <string>

namespace toolkit::web::page {

// What the message loop takes from the page's queue, one at a time.
enum class EventKind { kNone = 0, kTimer, kFrame, kPointerDown, kPointerUp, kPointerMove, kPointerLeave, kKey };
struct Event {
  EventKind kind = EventKind::kNone;
  int a = 0, b = 0, c = 0;  // window, x, y; or key code and shift state
};

bool HasEvent();
// Waits for an event: the program's one suspension point (Asyncify).
void WaitForEvent();
Event NextEvent();

double Now();  // performance.now(), in milliseconds
// Queues a kTimer once `deadline_ms` has come; a negative one disarms.
void ArmWakeUp(double deadline_ms);
// Queues a kFrame at the next animation frame.
void RequestFrame();

int ViewportWidth();
int ViewportHeight();
double PixelRatio();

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
void SetText(int id, const std::string& text, const std::string& css_font, int line_height, std::uint32_t rgb,
             std::uint32_t background, bool border, bool wrap);

void SetIcon(const std::uint32_t* pixels, int width, int height);
// The first frame was drawn; the program ended.
void Painted();
void Ended();

// The benchmark's tick record (bench/web), asked for by the page.
bool Tracing();
void TraceTick(double deadline_ms, double woke_ms);
void TracePainted();

}  // namespace toolkit::web::page
