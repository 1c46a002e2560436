#pragma once
#include "core/String.h"

#include <exception>
#include <stdexcept>
#include <string_view>

// The errors the toolkit raises. Each carries the text that the
// application's error box shows, in UTF-8.
class Exception : public std::runtime_error {
public:
    explicit Exception(String message) : std::runtime_error(message), Message(std::move(message)) {}
    String Message;
};

// A picture stream or its JPEG data is malformed.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};
// A form resource is missing or cannot be read.
class EReadError : public Exception {
    using Exception::Exception;
};
// The system refused a resource such as a timer.
class EOutOfResources : public Exception {
    using Exception::Exception;
};
// An operation that the object's state does not allow.
class EInvalidOperation : public Exception {
    using Exception::Exception;
};

// The one way the readers of pictures refuse their data: EInvalidGraphic
// with the text "<what> is not valid: <why>", as in "Icon file is not
// valid: it holds no image".
[[noreturn]] void ThrowInvalidGraphic(std::string_view what, std::string_view why);

// The text the error box shows for an error: an Exception's message, the
// description of any other standard error, or a fixed text.
String MessageOf(const std::exception_ptr& error);
