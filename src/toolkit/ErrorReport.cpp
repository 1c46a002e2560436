/*
 * Holds the two report functions that the application installs, and passes each message to the
 * matching one.
 */
#include "ErrorReport.h"

namespace {
std::function<void(const QString&)> g_errorReport;
std::function<void(const QString&)> g_lateErrorReport;
} // namespace

void ReportError(const QString& message)
{
    // With no function set, the message is dropped silently.
    if (g_errorReport)
        g_errorReport(message);
}

void SetErrorReport(std::function<void(const QString&)> report)
{
    g_errorReport = std::move(report);
}

void ReportErrorLater(const QString& message)
{
    if (g_lateErrorReport)
        g_lateErrorReport(message);
}

void SetLateErrorReport(std::function<void(const QString&)> report)
{
    g_lateErrorReport = std::move(report);
}
