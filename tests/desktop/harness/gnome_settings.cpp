/*
 * Writes a keyfile under the environment's XDG_CONFIG_HOME, which at() requires to be set, and
 * selects GSettings' keyfile backend.
 */
#include "gnome_settings.h"

#include <filesystem>
#include <fstream>

void UseGnomeSessionSettings(Environment& environment)
{
    const auto settings = std::filesystem::path(environment.at("XDG_CONFIG_HOME")) / "glib-2.0" / "settings";
    std::filesystem::create_directories(settings);
    std::ofstream(settings / "keyfile") << "[org/gnome/mutter]\nattach-modal-dialogs=true\n";
    environment["GSETTINGS_BACKEND"] = "keyfile";
}
