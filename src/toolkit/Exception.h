#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

// The errors the toolkit raises. Each carries the text that the
// application's error box shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), Message(message) {}
    QString Message;
};

// A picture stream or its JPEG data is malformed.
class EInvalidGraphic : public Exception { using Exception::Exception; };
// A form resource is missing or cannot be read.
class EReadError : public Exception { using Exception::Exception; };
// The system refused a resource such as a timer.
class EOutOfResources : public Exception { using Exception::Exception; };
// An operation that the object's state does not allow.
class EInvalidOperation : public Exception { using Exception::Exception; };

// The text the error box shows for an error: an Exception's message, the
// description of any other standard error, or a fixed text.
QString MessageOf(const std::exception_ptr& error);

// For an error raised by an event handler: shown in the error box at once,
// before the code that called the handler goes on. Without an application
// to show it, it is dropped.
void ReportError(const QString& message);
// Where ReportError sends its errors; the application sets it while it
// exists, and an empty function drops them again.
void SetErrorReport(std::function<void(const QString&)> report);

// For an error found where it cannot be raised, such as inside a paint:
// it is shown in the error box once the current message has been handled.
// Without an application to show it, it is dropped.
void ReportErrorLater(const QString& message);
// Where ReportErrorLater sends its errors; the application sets it while it
// exists, and an empty function drops them again.
void SetLateErrorReport(std::function<void(const QString&)> report);
