#include "Accessible.h"

namespace toolkit::win32 {

LRESULT AnswerAccessibility(FormPeer&, WPARAM, LPARAM) { return 0; }

void NotifyNameChanged(Peer&) {}

}  // namespace toolkit::win32
