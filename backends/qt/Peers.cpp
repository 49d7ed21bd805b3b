/*
 * Builds the Qt widget for a control and later copies the control's state into it. NewPeer picks
 * the widget class from the control's dynamic type, and ApplyState relies on that same choice when
 * it casts the widget back, so the two type ladders must stay in step. For painted controls,
 * ApplyState builds a Look by value and SetLook stores it, repainting only on a difference;
 * paintEvent then reads that stored copy, not the control. Input runs the other way: an event
 * handler fetches the linked control and passes a call to the backend's client, or drops the event
 * when either is gone.
 */
#include "Peers.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "FontMapping.h"
#include "QtBackend.h"

namespace toolkit::qt {

namespace {

const QColor kEdgeLight(255, 255, 255);
const QColor kEdgeDark(128, 128, 128);

// Fakes light from the top left: a raised edge is white above and left, grey below and right, and
// a sunken one the reverse. The bottom and right lines are drawn last, so they own the two shared
// corners. QRect's right() and bottom() are the last pixels inside: a 10 by 5 rectangle at 0,0
// gets its bottom line at y = 4 and its right line at x = 9. Below 2 pixels either way the
// opposite lines would overlap, so nothing is drawn.
void DrawEdge(QPainter& painter, QRect r, Edge edge) {
  if (edge == Edge::kNone || r.width() < 2 || r.height() < 2) return;
  const QColor& top_left = edge == Edge::kRaised ? kEdgeLight : kEdgeDark;
  const QColor& bottom_right = edge == Edge::kRaised ? kEdgeDark : kEdgeLight;
  painter.fillRect(r.left(), r.top(), r.width(), 1, top_left);
  painter.fillRect(r.left(), r.top(), 1, r.height(), top_left);
  painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottom_right);
  painter.fillRect(r.right(), r.top(), 1, r.height(), bottom_right);
}

Edge EdgeOf(TBevelCut cut) {
  switch (cut) {
    case TBevelCut::bvRaised: return Edge::kRaised;
    case TBevelCut::bvLowered: return Edge::kSunken;
    case TBevelCut::bvNone: break;
  }
  return Edge::kNone;
}

// Gives the horizontal part only; the caller adds the vertical alignment.
int HorizontalFlag(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return Qt::AlignRight;
    case TAlignment::taCenter: return Qt::AlignHCenter;
    case TAlignment::taLeftJustify: break;
  }
  return Qt::AlignLeft;
}

// With CustomizeWindowHint Qt drops its default decorations, so a dialog or single-border window
// gets just the title bar parts named here, and no maximize button. A sizeable form takes plain
// Qt::Window with the default decorations.
Qt::WindowFlags WindowFlagsFor(TFormBorderStyle style) {
  switch (style) {
    case TFormBorderStyle::bsNone: return Qt::Window | Qt::FramelessWindowHint;
    case TFormBorderStyle::bsDialog:
      return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case TFormBorderStyle::bsSingle:
      return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    case TFormBorderStyle::bsSizeable: break;
  }
  return Qt::Window;
}

// Sets a cursor only when it differs: every change is a request to the
// display server, and a tick re-applies the controls it touched.
void SetCursorShape(QWidget* widget, std::optional<Qt::CursorShape> shape) {
  // A widget without a cursor of its own reports its parent's from cursor(), so comparing shapes
  // alone could mistake an inherited cursor for one already set. The attribute tells the two
  // apart.
  const bool has_own = widget->testAttribute(Qt::WA_SetCursor);
  if (!shape) {
    if (has_own) widget->unsetCursor();
  } else if (!has_own || widget->cursor().shape() != *shape) {
    widget->setCursor(*shape);
  }
}

void ApplyCursor(QWidget* widget, const TControl& control) {
  switch (control.Cursor()) {
    case TCursor::crNo: SetCursorShape(widget, Qt::ForbiddenCursor); break;
    case TCursor::crArrow: SetCursorShape(widget, Qt::ArrowCursor); break;
    case TCursor::crDefault:
      // A window of its own shows the arrow, whatever its parent shows; a
      // graphic control shows its parent's cursor.
      SetCursorShape(widget, control.IsWindowed() ? std::optional(Qt::ArrowCursor) : std::nullopt);
      break;
  }
}

// Reads the bytes as UTF-8, as QString::fromStdString does.
QString Text(const std::string& s) { return QString::fromStdString(s); }

Look FormLook(const TForm& form, Backend& backend) {
  Look look;
  look.fill = MapColor(form.Color(), backend);
  return look;
}

Look PanelLook(const TPanel& panel, Backend& backend) {
  Look look;
  look.fill = MapColor(panel.Color(), backend);
  look.outer_edge = EdgeOf(panel.BevelOuter());
  look.inner_edge = EdgeOf(panel.BevelInner());
  look.caption = Text(panel.Caption());
  look.font = MapFont(panel.Font());
  look.text_color = MapColor(panel.Font().Color(), backend);
  look.text_flags = Qt::AlignCenter | Qt::TextSingleLine;
  return look;
}

// A transparent label still carries its colour in the look, but filled is false, so the painter
// leaves the parent's pixels behind the text.
Look LabelLook(const TLabel& label, Backend& backend) {
  Look look;
  look.filled = !label.Transparent();
  look.fill = MapColor(label.Color(), backend);
  look.caption = Text(label.Caption());
  look.font = MapFont(label.Font());
  look.text_color = MapColor(label.Font().Color(), backend);
  look.text_flags = HorizontalFlag(label.Alignment()) | Qt::AlignTop | Qt::TextSingleLine;
  return look;
}

Look SpeedButtonLook(const TSpeedButton& button, Backend& backend) {
  Look look;
  look.filled = false;  // the artwork under a flat button shows through
  // Pressed wins over hovering. A flat button shows no edge until the pointer is over it, while
  // one that is not flat is raised whenever it is not pressed.
  if (button.Pressed())
    look.outer_edge = Edge::kSunken;
  else if (button.MouseInControl() || !button.Flat())
    look.outer_edge = Edge::kRaised;
  look.caption = Text(button.Caption());
  look.font = MapFont(button.Font());
  // The caption is drawn by paintEvent with the colour in the look, so disabling the widget would
  // not grey it; the grey has to be chosen here.
  look.text_color = MapColor(button.Enabled() ? button.Font().Color() : clGray, backend);
  look.text_flags = Qt::AlignCenter | Qt::TextSingleLine;
  return look;
}

Look ImageLook(const TImage& image) {
  Look look;
  look.filled = false;
  // The look shares ownership of the raster, so it stays alive for later comparisons even if the
  // control takes another picture.
  look.picture = image.Picture().Image();
  return look;
}

void ApplyMemo(MemoPeer& peer, const TMemo& memo, Backend& backend) {
  // The toolkit never hears of edits, so the text can be read, selected and
  // copied but not changed.
  peer.setReadOnly(true);
  // Must follow setReadOnly, which sets interaction flags of its own and would drop selection by
  // keyboard.
  peer.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  peer.setFrameShape(memo.Border() ? QFrame::StyledPanel : QFrame::NoFrame);
  // With no scroll bars the text has the full width of the box, so wrapping does not shift when
  // the text grows longer than the box.
  peer.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  peer.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  peer.setLineWrapMode(memo.WordWrap() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  // Starts from the widget's current palette so that the roles not set here keep their colours.
  QPalette palette = peer.palette();
  palette.setColor(QPalette::Base, MapColor(memo.Color(), backend));
  palette.setColor(QPalette::Text, MapColor(memo.Font().Color(), backend));
  peer.setPalette(palette);
  const QFont font = MapFont(memo.Font());
  QStringList lines;
  for (const std::string& line : memo.Lines()) lines << Text(line);
  // No line break follows the last line: the lines "a", "" and "b" become "a\n\nb". toPlainText
  // also separates paragraphs with '\n', so the two strings can be compared directly.
  const QString text = lines.join(QLatin1Char('\n'));
  // Setting the text again would lose the reader's selection and scroll position, so a memo
  // reported for its colour or border alone stops here. The settings above are applied on each
  // call.
  if (peer.toPlainText() == text && peer.font() == font) return;
  peer.setFont(font);
  peer.setPlainText(text);
  // A desktop text box has a narrow margin and sets its lines one font
  // height apart, without the extra leading Qt adds; the launcher's text was
  // set to fill its box's width and height exactly that way.
  peer.document()->setDocumentMargin(1);
  QTextBlockFormat line_spacing;
  // The height is taken from the new font, which is why a font change alone also has to pass the
  // check above.
  line_spacing.setLineHeight(QFontMetrics(font).height(), QTextBlockFormat::FixedHeight);
  // Line spacing belongs to the paragraphs, and setPlainText makes new ones, so it is merged into
  // the whole document after the text is in. This separate cursor leaves the widget's own
  // selection alone.
  QTextCursor whole(peer.document());
  whole.select(QTextCursor::Document);
  whole.mergeBlockFormat(line_spacing);
  peer.moveCursor(QTextCursor::Start);
}

}  // namespace

// ------------------------------------------------------------- PaintedPeer

PaintedPeer::PaintedPeer(TControl* control, QWidget* parent, Backend& backend)
    : QWidget(parent), PeerLink(control, backend) {
  // The peer paints its whole rectangle itself, or lets its parent show.
  setAutoFillBackground(false);
}

// Pictures are compared by pointer, not by pixels. That keeps the check cheap, but a changed image
// is noticed only if it arrives as a new raster object.
bool operator==(const Look& a, const Look& b) {
  return a.filled == b.filled && a.fill == b.fill && a.outer_edge == b.outer_edge && a.inner_edge == b.inner_edge &&
         a.caption == b.caption && a.font == b.font && a.text_color == b.text_color && a.text_flags == b.text_flags &&
         a.picture == b.picture;
}

void PaintedPeer::SetLook(Look look) {
  // A control reported for its bounds alone needs no repaint of its own.
  if (look == look_) return;
  // A control that fills its whole rectangle hides what lies beneath it, so
  // its parent need not paint there first: a full-width band repaints once.
  setAttribute(Qt::WA_OpaquePaintEvent, look.filled);
  // Compared before look is moved into look_ below, since both the old and the new picture are
  // needed. The first QImage merely wraps the raster's memory, at 4 bytes a pixel (a 10-pixel row
  // is 40 bytes); the conversion gives image_ its own storage. A missing or zero-sized picture
  // leaves image_ null, and paintEvent skips it.
  if (look.picture != look_.picture) {
    const TRasterImage* p = look.picture.get();
    // Converted once into the format the painter draws without converting.
    image_ = p && p->width > 0 && p->height > 0
                 ? QImage(reinterpret_cast<const uchar*>(p->pixels.data()), p->width, p->height, p->width * 4,
                          QImage::Format_ARGB32)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                 : QImage();
  }
  look_ = std::move(look);
  update();
}

// Paints back to front: fill, picture at its own size from the top left, edges, then caption, so
// edges and text stay visible over the picture.
void PaintedPeer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (look_.filled) painter.fillRect(rect(), look_.fill);
  if (!image_.isNull()) painter.drawImage(0, 0, image_);
  DrawEdge(painter, rect(), look_.outer_edge);
  // The inner edge sits one pixel inside the outer one: a 100 by 30 panel gets it on the 98 by 28
  // rectangle starting at 1,1.
  DrawEdge(painter, rect().adjusted(1, 1, -1, -1), look_.inner_edge);
  if (!look_.caption.isEmpty()) {
    painter.setFont(look_.font);
    painter.setPen(look_.text_color);
    painter.drawText(rect(), look_.text_flags, look_.caption);
  }
}

// ---------------------------------------------------------------- FormPeer

FormPeer::FormPeer(TControl* control, Backend& backend) : PaintedPeer(control, nullptr, backend) {}

// Qt would hide the window on an accepted close event, before the form had its say.
void FormPeer::closeEvent(QCloseEvent* event) {
  // The window stays; the form decides whether to close, and hides it.
  event->ignore();
  TControl* control = Control();
  if (BackendClient* client = backend_.Client(); client && control) client->CloseRequested(control->AsForm());
}

// --------------------------------------------------------- SpeedButtonPeer

SpeedButtonPeer::SpeedButtonPeer(TControl* control, QWidget* parent, Backend& backend)
    : PaintedPeer(control, parent, backend) {
  // A click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
}

void SpeedButtonPeer::enterEvent(QEnterEvent*) {
  // The control is null once the link is cut, and the event is then dropped. The call goes through
  // the client's Dispatch rather than straight to the control; the other handlers here follow the
  // same pattern.
  if (TControl* c = Control(); c && backend_.Client()) backend_.Client()->Dispatch([c] { c->MouseEnter(); });
}

void SpeedButtonPeer::leaveEvent(QEvent*) {
  if (TControl* c = Control(); c && backend_.Client()) backend_.Client()->Dispatch([c] { c->MouseLeave(); });
}

void SpeedButtonPeer::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (TControl* c = Control(); c && backend_.Client()) backend_.Client()->Dispatch([c] { c->MouseDown(); });
}

void SpeedButtonPeer::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Qt keeps sending the mouse to the pressed widget, so the release arrives even when the pointer
  // has left it. The position is rounded to whole pixels first: on a button 20 wide, x = 19.6
  // becomes 20 and counts as outside, since the columns run from 0 to 19.
  const bool inside = rect().contains(event->position().toPoint());
  // The click may open a modal window whose loop runs inside this call.
  if (TControl* c = Control(); c && backend_.Client()) backend_.Client()->Dispatch([c, inside] { c->MouseUp(inside); });
}

// ---------------------------------------------------------------- MemoPeer

MemoPeer::MemoPeer(TControl* control, QWidget* parent, Backend& backend)
    : QTextEdit(parent), PeerLink(control, backend) {
  setFocusPolicy(Qt::StrongFocus);
  setAcceptRichText(false);
  setUndoRedoEnabled(false);
}

// -------------------------------------------------------------------------

QWidget* NewPeer(TControl* control, QWidget* parent, Backend& backend) {
  // Stays null for a control that matches none of the types below. A form ignores the given parent
  // and becomes a top-level window, while the others become Qt children, which are deleted along
  // with their parent.
  QWidget* widget = nullptr;
  if (dynamic_cast<TForm*>(control)) {
    widget = new FormPeer(control, backend);
  } else if (dynamic_cast<TMemo*>(control)) {
    widget = new MemoPeer(control, parent, backend);
  } else if (dynamic_cast<TSpeedButton*>(control)) {
    widget = new SpeedButtonPeer(control, parent, backend);
  } else if (dynamic_cast<TLabel*>(control)) {
    widget = new PaintedPeer(control, parent, backend);
    // The pointer over a label belongs to what lies under it.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  } else if (dynamic_cast<TPanel*>(control) || dynamic_cast<TImage*>(control)) {
    widget = new PaintedPeer(control, parent, backend);
  }
  if (widget) widget->setObjectName(Text(control->Name()));
  return widget;
}

// The widget must be one NewPeer made for this same control: the static casts below check nothing,
// and the link is used without a null test.
void ApplyState(QWidget* widget, TControl& control, QtBackend& backend) {
  auto* link = dynamic_cast<PeerLink*>(widget);
  widget->setObjectName(Text(control.Name()));

  if (auto* form = dynamic_cast<TForm*>(&control)) {
    auto* peer = static_cast<FormPeer*>(widget);
    // The stored style is empty at first, so the first call sets the flags. Later calls skip an
    // unchanged style because setWindowFlags hides the window, which would make it flicker; a
    // window that was visible is shown again.
    if (peer->applied_style != form->BorderStyle()) {
      peer->applied_style = form->BorderStyle();
      const bool was_visible = peer->isVisible();
      peer->setWindowFlags(WindowFlagsFor(form->BorderStyle()));
      if (was_visible) peer->show();
    }
    peer->setWindowTitle(Text(form->Caption()));
    // Qt's setGeometry leaves out the window frame, so the client origin and client size are the
    // matching values, not the form's outer bounds.
    const TPoint origin = form->ClientOrigin();
    const QRect bounds(origin.X, origin.Y, form->ClientWidth(), form->ClientHeight());
    if (link->applied_geometry != bounds) {
      link->applied_geometry = bounds;
      // The toolkit hears of no resizing, so the user cannot resize.
      peer->setFixedSize(bounds.size());
      peer->setGeometry(bounds);
    }
    peer->SetLook(FormLook(*form, backend));
  } else {
    // Left and Top are handed on unchanged, and Qt reads a child's geometry relative to its parent
    // widget.
    const QRect bounds(control.Left(), control.Top(), control.Width(), control.Height());
    if (link->applied_geometry != bounds) {
      link->applied_geometry = bounds;
      widget->setGeometry(bounds);
    }
    // Only this branch sets visibility; a form's window is not shown or hidden here to match its
    // control.
    widget->setVisible(control.Visible());
    if (auto* memo = dynamic_cast<TMemo*>(&control)) {
      ApplyMemo(*static_cast<MemoPeer*>(widget), *memo, backend);
    } else if (auto* panel = dynamic_cast<TPanel*>(&control)) {
      static_cast<PaintedPeer*>(widget)->SetLook(PanelLook(*panel, backend));
    } else if (auto* label = dynamic_cast<TLabel*>(&control)) {
      static_cast<PaintedPeer*>(widget)->SetLook(LabelLook(*label, backend));
    } else if (auto* button = dynamic_cast<TSpeedButton*>(&control)) {
      static_cast<PaintedPeer*>(widget)->SetLook(SpeedButtonLook(*button, backend));
    } else if (auto* image = dynamic_cast<TImage*>(&control)) {
      static_cast<PaintedPeer*>(widget)->SetLook(ImageLook(*image));
    }
  }
  // In Qt, disabling a widget also disables its children, so a disabled form or panel stops input
  // to what lies on it.
  widget->setEnabled(control.Enabled());
  ApplyCursor(widget, control);
}

}  // namespace toolkit::qt
