// Exceptions and small string helpers of the class library.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The class library's exception: every error the program reports to the user
// is one of these or derives from it.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// The silent exception: it unwinds a handler without any message to the user.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

[[noreturn]] void Abort();

// A picture that cannot be decoded.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// A layout text that cannot be read: the message names the line.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

std::string IntToStr(std::int64_t value);

// The text of the error box: the message, with a full stop appended when it is
// not empty and its last character sorts above ".".
std::string ErrorBoxText(const std::string& message);

// The last Unicode code point of a UTF-8 text (0 for an empty text).
char32_t LastCodePoint(const std::string& utf8);
