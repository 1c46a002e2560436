/*
 * Keeps the late-error report function and passes each message to it when one is set.
 */
#include "Exception.h"

namespace {
std::function<void(const QString&)> g_lateErrorReport;
} // namespace

void ReportErrorLater(const QString& message)
{
    if (g_lateErrorReport)
        g_lateErrorReport(message);
}

void SetLateErrorReport(std::function<void(const QString&)> report)
{
    g_lateErrorReport = std::move(report);
}
