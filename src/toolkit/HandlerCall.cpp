#include "HandlerCall.h"
#include "Exception.h"

void CallHandler(const PublishedHandlers::Handler& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        ReportError(MessageOf(std::current_exception()));
    }
}
