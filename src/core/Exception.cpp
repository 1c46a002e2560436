/*
 * Builds the picture error's message and recovers an error box's text from any captured exception.
 */
#include "core/Exception.h"

void ThrowInvalidGraphic(std::string_view what, std::string_view why)
{
    throw EInvalidGraphic(Concat(what, " is not valid: ", why));
}

String MessageOf(const std::exception_ptr& error)
{
    try {
        // Rethrowing lets the handlers below sort the error by its type.
        std::rethrow_exception(error);
    } catch (const Exception& exception) {
        return exception.Message;
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Unknown error";
    }
}
