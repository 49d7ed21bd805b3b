// A text box: the program's read-only texts, which a person can select and
// copy.
#include <QFontMetrics>
#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "FontMapping.h"
#include "Peer.h"
#include "StdCtrls.h"

namespace toolkit::qt {

namespace {

class MemoPeer : public QTextEdit, public Peer {
 public:
  MemoPeer(TMemo* memo, toolkit::Peer* parent, QtBackend& backend)
      : QTextEdit(WidgetOf(parent)), Peer(memo, backend), memo_(*memo) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
  }

  QWidget* Widget() override { return this; }

 protected:
  void MirrorLook() override {
    // The class library never hears of edits, so the text can be read,
    // selected and copied but not changed.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(memo_.Border() ? QFrame::StyledPanel : QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(memo_.WordWrap() ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, MapColor(memo_.Color(), backend_));
    colours.setColor(QPalette::Text, MapColor(memo_.Font().Color(), backend_));
    setPalette(colours);
  }

  // The lines from the start: only when they changed, so that a selection
  // stays.
  void MirrorText() override {
    QStringList lines;
    for (const std::string& line : memo_.Lines()) lines << Text(line);
    setPlainText(lines.join(QLatin1Char('\n')));
    SpaceLines();
    moveCursor(QTextCursor::Start);
  }

  void MirrorFace() override {
    setFont(MapFont(memo_.Font()));
    SpaceLines();
  }

 private:
  // A desktop text box has a narrow margin and sets its lines one font
  // height apart, without the extra leading Qt adds; the launcher's text
  // was set to fill its box's width and height exactly that way.
  void SpaceLines() {
    document()->setDocumentMargin(1);
    QTextBlockFormat line_spacing;
    line_spacing.setLineHeight(QFontMetrics(MapFont(memo_.Font())).height(), QTextBlockFormat::FixedHeight);
    QTextCursor whole(document());
    whole.select(QTextCursor::Document);
    whole.mergeBlockFormat(line_spacing);
  }

  TMemo& memo_;
};

const PeerRegistration<TMemo, MemoPeer> kMemoPeer;

}  // namespace

}  // namespace toolkit::qt
