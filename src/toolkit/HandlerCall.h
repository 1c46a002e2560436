#pragma once
#include "PublishedHandlers.h"

// Calls an event handler from where the toolkit raises the event, which is
// inside Qt's signal or event code. An error the handler raises is caught
// here and shown in the application's error box; the rest of the handler
// is skipped, and Qt goes on as if the handler had returned, so no error
// ever unwinds through Qt. An empty handler is not called.
void CallHandler(const PublishedHandlers::Handler& handler, TObject* sender);
