#pragma once
// The one exception hierarchy of the system. Every error carries the text the user is shown.

#include <stdexcept>
#include <string>
#include <utility>

namespace plat {

class EError : public std::runtime_error {
public:
  explicit EError(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// An index outside the declared bounds of a checked array or range.
class ERangeError : public EError {
public:
  using EError::EError;
};

// A text or binary file could not be opened, read or written, or held a token that is not a number.
class EInOutError : public EError {
public:
  using EError::EError;
};

// A file could not be written or put in place. Path() names the file the user knows (never a temporary
// file), so a message can say which file of a save failed.
class EWriteError : public EInOutError {
public:
  EWriteError(const std::string& message, std::string path) : EInOutError(message), path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

// A value that is not a number, or is infinite, met while writing a file. No reader takes such a value
// back, so the write stops there; since a rewritten file replaces the previous one only when it was written
// whole, the file saved before stays as it was.
class ENonFiniteValue : public EInOutError {
public:
  using EInOutError::EInOutError;
};

// A text could not be converted to a number or a date.
class EConvertError : public EError {
public:
  using EError::EError;
};

// A calculation ended on a floating-point fault (division by zero, invalid operation) or a guard.
class ECalcError : public EError {
public:
  explicit ECalcError(const std::string& message, std::string detail = {})
      : EError(message), detail_(std::move(detail)) {}
  // What lies under the message the user is shown (the floating-point fault), for a log; may be empty.
  const std::string& Detail() const { return detail_; }

private:
  std::string detail_;
};

}  // namespace plat
