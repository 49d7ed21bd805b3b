// Marks, in the X server's own request stream, the ticks whose instructions
// the server is counted for: the same ticks as the process's own count
// (TickFigures.h). With BENCH_MARK_SERVER set, the end of a lesson's first
// tick sends a change to a pointer grab the process does not hold, and the
// end of every later tick but the closing one a new colour for a cursor of
// its own that is never shown: requests that change nothing, which neither
// Qt nor the window manager makes (Qt queries the pointer as a window maps,
// so a query would not do). An X server run under callgrind with
// --dump-before=ProcChangeActivePointerGrab --dump-before=ProcRecolorCursor
// writes a profile part as it takes in each, its work since the part before,
// in the order of the ticks: for each lesson a part of what came between
// lessons, then one per tick counted. Qt and xcb only: the floor links
// nothing of the program.
#pragma once

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

#include "TickFigures.h"

namespace bench {

// Call once the application is made; does nothing off X11.
inline void InstallServerMarks() {
  const char* wanted = std::getenv("BENCH_MARK_SERVER");
  if (!wanted || !*wanted) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  static xcb_connection_t* const connection = x11->connection();
  static const xcb_cursor_t cursor = [] {
    const xcb_font_t font = xcb_generate_id(connection);
    xcb_open_font(connection, font, 6, "cursor");
    const xcb_cursor_t made = xcb_generate_id(connection);
    xcb_create_glyph_cursor(connection, made, font, font, 68, 69, 0, 0, 0, 0xffff, 0xffff, 0xffff);
    xcb_close_font(connection, font);
    return made;
  }();
  server_tick_mark = [](bool first) {
    if (first)
      xcb_change_active_pointer_grab(connection, XCB_NONE, XCB_CURRENT_TIME, 0);
    else
      xcb_recolor_cursor(connection, cursor, 0, 0, 0, 0xffff, 0xffff, 0xffff);
    xcb_flush(connection);
  };
}

}  // namespace bench
