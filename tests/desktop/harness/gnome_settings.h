#pragma once
// GNOME's settings for mutter, as Debian's GNOME session gives them to it:
// modal dialogs attached to their windows. They come from a settings file
// in the environment's own XDG_CONFIG_HOME, read through GLib's keyfile
// backend, never from the person's settings.
#include "child_process.h"

// Writes the settings file and points GSettings at it.
void UseGnomeSessionSettings(Environment& environment);
