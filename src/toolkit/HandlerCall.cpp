/*
 * Wraps a handler call in a catch-all that sends the exception's message to ReportError.
 */
#include "HandlerCall.h"
#include "ErrorReport.h"
#include "QtConversion.h"
#include "core/Exception.h"

void CallHandler(const PublishedHandlers::Handler& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        ReportError(ToQString(MessageOf(std::current_exception())));
    }
}
