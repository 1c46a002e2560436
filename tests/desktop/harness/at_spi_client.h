#pragma once
// The test's own AT-SPI client, a screen reader's view of the program
// through libatspi: it finds the program's objects on the accessibility
// bus, reads their roles, states, names, descriptions, text and
// relations, presses buttons through the Action interface, and records
// the events the program sends. Like a screen reader it keeps what it has
// read in libatspi's cache, which only the program's events bring up to
// date. libatspi answers on GLib's main loop, which the client turns only
// while it waits, and never longer than the wait's bound.
#include "at_spi_bus.h"
#include "temp_dir.h"

#include <atspi/atspi.h>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

// One object of a program, held by reference.
class Accessible {
public:
    Accessible() = default;
    explicit Accessible(AtspiAccessible* adopted) : m_object(adopted) {} // takes over a reference
    Accessible(const Accessible& other);
    Accessible& operator=(const Accessible& other);
    ~Accessible();

    explicit operator bool() const { return m_object != nullptr; }
    AtspiAccessible* get() const { return m_object; }
    bool operator==(const Accessible& other) const { return m_object == other.m_object; }

    std::string Role() const;  // as a screen reader names it: "frame", "push button"
    std::string Name() const;
    std::string Description() const;
    bool Has(AtspiStateType state) const;
    std::vector<Accessible> Children() const;
    // The first object below this one, depth first, that matches.
    Accessible Find(const std::function<bool(const Accessible&)>& match) const;
    // The text of its Text interface, or nothing without one.
    std::optional<std::string> Text() const;
    std::vector<Accessible> RelationTargets(AtspiRelationType type) const;
    // Does the action of this name through the Action interface.
    bool DoAction(const std::string& name) const;

private:
    AtspiAccessible* m_object = nullptr;
};

class AtSpiClient {
public:
    struct Event {
        std::string type;   // "window:create", "object:state-changed:visible", ...
        Accessible source;
        int detail1 = 0;
        std::string text;   // the event's text, if it carries one
        std::chrono::steady_clock::time_point when;
    };

    // Connects to the bus and listens for these kinds of event.
    AtSpiClient(const AtSpiBus& bus, const std::vector<std::string>& eventTypes);
    ~AtSpiClient();
    AtSpiClient(const AtSpiClient&) = delete;
    AtSpiClient& operator=(const AtSpiClient&) = delete;

    // The program of this name, once it is on the bus.
    Accessible Application(const std::string& name, std::chrono::milliseconds limit);
    // The names of the programs the last look found, for a failure's message.
    const std::string& ProgramsSeen() const { return m_programsSeen; }
    // Turns the main loop until the condition holds or the time is up.
    bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
    const std::vector<Event>& Events() const { return m_events; }

private:
    static void OnEvent(AtspiEvent* event, void* client);

    TempDir m_runtime; // libatspi's own socket goes here, not into a real session
    AtspiEventListener* m_listener = nullptr;
    std::vector<std::string> m_types;
    std::vector<Event> m_events;
    std::string m_programsSeen;
};
