/*
 * Small helpers for aborting, number text and error messages, with the UTF-8 decoding that lets
 * ErrorBoxText judge a message by its last character.
 */
#include "SysUtils.h"

void Abort() { throw EAbort(); }

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

char32_t LastCodePoint(const std::string& utf8) {
  if (utf8.empty()) return 0;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte. For the bytes C3 A9 the lead
  // gives 3, and 3 << 6 | 0x29 is 0xE9.
  std::size_t start = utf8.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
  const auto lead = static_cast<unsigned char>(utf8[start]);
  char32_t cp = 0;
  int extra = 0;
  if (lead < 0x80) {
    cp = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1F;
    extra = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0F;
    extra = 2;
  } else {
    cp = lead & 0x07;
    extra = 3;
  }
  for (int i = 1; i <= extra && start + i < utf8.size(); ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(utf8[start + i]) & 0x3F);
  return cp;
}

std::string ErrorBoxText(const std::string& message) {
  // "Failed" gains a full stop; "Failed!" does not, as "!" (0x21) sorts below "." (0x2E).
  if (!message.empty() && LastCodePoint(message) > U'.') return message + ".";
  return message;
}
