#pragma once
#include <QString>
#include <functional>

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
