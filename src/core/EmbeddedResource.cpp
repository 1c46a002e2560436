#include "core/EmbeddedResource.h"

namespace {
// The tables, each linked in by its constructor; constant-initialized,
// so it is there before any table registers.
const EmbeddedResourceTable* g_tables = nullptr;
} // namespace

EmbeddedResourceTable::EmbeddedResourceTable(std::span<const EmbeddedResourceEntry> entries)
    : m_entries(entries), m_next(g_tables)
{
    g_tables = this;
}

std::optional<ByteView> EmbeddedResource(std::string_view name)
{
    for (const EmbeddedResourceTable* table = g_tables; table; table = table->m_next)
        for (const EmbeddedResourceEntry& entry : table->m_entries)
            if (entry.name == name)
                return ByteView(entry.begin, entry.end);
    return std::nullopt;
}
