/*
 * Wraps libatspi objects in Accessible, a value type that holds one GObject reference each.
 * AtSpiClient points libatspi at the test's bus and records events as they arrive. Events and
 * fresh replies reach the process only while the default GLib main context is iterated, which
 * happens in PumpUntil, so waits go through it. The client sets the environment and calls
 * atspi_init itself, so it has to come before any other libatspi use in the process.
 */
#include "at_spi_client.h"

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Takes ownership of a g_malloc'd string from libatspi: it is copied, then freed. A null string
// becomes empty.
std::string Taken(gchar* text)
{
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

} // namespace

Accessible::Accessible(const Accessible& other) : m_object(other.m_object)
{
    if (m_object)
        g_object_ref(m_object);
}

// The new reference is taken before the old one is dropped, so assigning an object to itself never
// releases its last reference.
Accessible& Accessible::operator=(const Accessible& other)
{
    if (other.m_object)
        g_object_ref(other.m_object);
    if (m_object)
        g_object_unref(m_object);
    m_object = other.m_object;
    return *this;
}

Accessible::~Accessible()
{
    if (m_object)
        g_object_unref(m_object);
}

std::string Accessible::Role() const { return Taken(atspi_accessible_get_role_name(m_object, nullptr)); }
std::string Accessible::Name() const { return Taken(atspi_accessible_get_name(m_object, nullptr)); }
std::string Accessible::Description() const
{
    return Taken(atspi_accessible_get_description(m_object, nullptr));
}

// An object whose state set cannot be had counts as not having the state.
bool Accessible::Has(AtspiStateType state) const
{
    AtspiStateSet* states = atspi_accessible_get_state_set(m_object);
    const bool has = states && atspi_state_set_contains(states, state);
    if (states)
        g_object_unref(states);
    return has;
}

// Children that come back null are skipped, so the vector can be shorter than the reported count.
std::vector<Accessible> Accessible::Children() const
{
    std::vector<Accessible> children;
    const int count = atspi_accessible_get_child_count(m_object, nullptr);
    for (int i = 0; i < count; ++i)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(m_object, i, nullptr))
            children.emplace_back(child);
    return children;
}

// Depth first: each child is tested before its own descendants, and before the siblings after it.
// An empty Accessible means no match.
Accessible Accessible::Find(const std::function<bool(const Accessible&)>& match) const
{
    for (const Accessible& child : Children()) {
        if (match(child))
            return child;
        if (Accessible below = child.Find(match))
            return below;
    }
    return {};
}

// nullopt means the object has no text interface, which keeps it apart from an object whose text
// is empty.
std::optional<std::string> Accessible::Text() const
{
    AtspiText* text = atspi_accessible_get_text_iface(m_object);
    if (!text)
        return std::nullopt;
    const int count = atspi_text_get_character_count(text, nullptr);
    std::string content = Taken(atspi_text_get_text(text, 0, count, nullptr));
    g_object_unref(text);
    return content;
}

std::vector<Accessible> Accessible::RelationTargets(AtspiRelationType type) const
{
    std::vector<Accessible> targets;
    GArray* relations = atspi_accessible_get_relation_set(m_object, nullptr);
    // Each relation is unreferenced once its targets are read, including relations of other types.
    for (guint i = 0; relations && i < relations->len; ++i) {
        AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
        if (atspi_relation_get_relation_type(relation) == type)
            for (int t = 0; t < atspi_relation_get_n_targets(relation); ++t)
                targets.emplace_back(atspi_relation_get_target(relation, t));
        g_object_unref(relation);
    }
    if (relations)
        g_array_free(relations, TRUE);
    return targets;
}

bool Accessible::DoAction(const std::string& name) const
{
    AtspiAction* action = atspi_accessible_get_action_iface(m_object);
    if (!action)
        return false;
    bool done = false;
    const int count = atspi_action_get_n_actions(action, nullptr);
    // Names are compared case-insensitively in ASCII. A later action of the same name is tried
    // only if an earlier one reports failure.
    for (int i = 0; i < count && !done; ++i)
        if (g_ascii_strcasecmp(Taken(atspi_action_get_action_name(action, i, nullptr)).c_str(), name.c_str()) == 0)
            done = atspi_action_do_action(action, i, nullptr);
    g_object_unref(action);
    return done;
}

AtSpiClient::AtSpiClient(const AtSpiBus& bus, const std::vector<std::string>& eventTypes) : m_types(eventTypes)
{
    // libatspi reads where the bus is, and where its own socket goes, once.
    ::setenv("AT_SPI_BUS_ADDRESS", bus.Address().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", m_runtime.Path().c_str(), 1);
    if (atspi_init() != 0)
        throw std::runtime_error("libatspi was started before");
    // The client is the listener's user data, which OnEvent casts back.
    m_listener = atspi_event_listener_new(&AtSpiClient::OnEvent, this, nullptr);
    for (const std::string& type : m_types)
        if (!atspi_event_listener_register(m_listener, type.c_str(), nullptr))
            throw std::runtime_error("cannot listen for " + type);
}

// Events are cleared before atspi_exit, so the references their sources hold are released while
// libatspi still runs.
AtSpiClient::~AtSpiClient()
{
    for (const std::string& type : m_types)
        atspi_event_listener_deregister(m_listener, type.c_str(), nullptr);
    g_object_unref(m_listener);
    m_events.clear();
    atspi_exit();
}

void AtSpiClient::OnEvent(AtspiEvent* event, void* client)
{
    Event recorded;
    recorded.type = event->type ? event->type : "";
    // An extra reference is taken for the recorded source, because the event is freed below.
    if (event->source)
        recorded.source = Accessible(static_cast<AtspiAccessible*>(g_object_ref(event->source)));
    recorded.detail1 = event->detail1;
    if (G_VALUE_HOLDS_STRING(&event->any_data) && g_value_get_string(&event->any_data))
        recorded.text = g_value_get_string(&event->any_data);
    recorded.when = std::chrono::steady_clock::now();
    static_cast<AtSpiClient*>(client)->m_events.push_back(std::move(recorded));
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

bool AtSpiClient::PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Pending events are drained without blocking, then the condition is checked. A limit of
        // zero still gives one check.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(5ms);
    }
}

Accessible AtSpiClient::Application(const std::string& name, std::chrono::milliseconds limit)
{
    Accessible found;
    PumpUntil(
        [&] {
            // Asked afresh each time: the list of programs comes from the
            // registry, and the client's copy may predate this one.
            Accessible desktop(atspi_get_desktop(0));
            // Dropping the cache makes the children list come from the registry, not from the
            // client's earlier copy.
            atspi_accessible_clear_cache(desktop.get());
            m_programsSeen.clear();
            for (const Accessible& application : desktop.Children()) {
                // Lists every program seen on the last poll, in quotes, for messages when the
                // program is not found.
                m_programsSeen += "'" + application.Name() + "' ";
                // If several programs share the name, the last one listed is kept. Found stays
                // empty when the limit runs out.
                if (application.Name() == name)
                    found = application;
            }
            return bool(found);
        },
        limit);
    return found;
}
