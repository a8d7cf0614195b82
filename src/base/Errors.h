#pragma once
// Error types of the program. Every exception we raise carries a class name, because the error
// report filters and prints exceptions by that name (a conversion error is dropped silently).
#include <QString>

#include <stdexcept>

namespace larime {

class LarimeError : public std::runtime_error {
 public:
  explicit LarimeError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  virtual QString className() const { return QStringLiteral("LarimeError"); }
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// A malformed number, boolean or colour in text (typed by the user or read from a stored file).
class EConvertError : public LarimeError {
 public:
  using LarimeError::LarimeError;
  QString className() const override { return QStringLiteral("EConvertError"); }
};

// Input from outside (a file, an archive, a message) that breaks a limit or cannot be trusted.
class EBadInput : public LarimeError {
 public:
  using LarimeError::LarimeError;
  QString className() const override { return QStringLiteral("EBadInput"); }
};

// The class name shown for any exception, ours or foreign.
QString exceptionClassName(const std::exception& e);
QString exceptionMessage(const std::exception& e);

}  // namespace larime
