#pragma once
#include <QString>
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
