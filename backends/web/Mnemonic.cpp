// Captions with a mnemonic, as the desktop writes them: "&Yes" shows "Yes"
// with the Y underlined, "&&" shows "&".
#include "Peer.h"

namespace toolkit::web {

Mnemonic ParseMnemonic(const std::string& caption) {
  Mnemonic m;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && m.underlined == std::string::npos) {
        m.underlined = m.text.size();
        std::size_t n = 1;
        while (i + n < caption.size() && (static_cast<unsigned char>(caption[i + n]) & 0xC0) == 0x80) ++n;
        m.length = n;
      }
    }
    m.text += caption[i];
  }
  return m;
}

}  // namespace toolkit::web
