/*
 * Runs work, catching every exception and, when an application exists, queuing its message for
 * display.
 */
#include "Guarded.h"
#include "core/Exception.h"
#include "core/TApplication.h"

void Guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        if (Application)
            Application->ShowExceptionLater(MessageOf(std::current_exception()));
    }
}
