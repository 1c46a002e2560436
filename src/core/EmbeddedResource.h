#pragma once
#include "core/Bytes.h"

#include <optional>
#include <span>
#include <string_view>

// The data a program carries in itself, such as each window's compact
// form ("forms/Main.cform") and the application's icon ("MAINICON"). The
// build puts each file into the program's read-only data as it is
// (cmake/FormResources.cmake), so a resource is read where it lies, for
// as long as the program runs, and nothing is copied or unpacked for it.
std::optional<ByteView> EmbeddedResource(std::string_view name);

// A program's table of its embedded resources. The build generates one
// for each program, as a static object that registers itself before main.
struct EmbeddedResourceEntry {
    std::string_view name;
    const std::uint8_t* begin;
    const std::uint8_t* end;
};

class EmbeddedResourceTable {
public:
    explicit EmbeddedResourceTable(std::span<const EmbeddedResourceEntry> entries);
    EmbeddedResourceTable(const EmbeddedResourceTable&) = delete;
    EmbeddedResourceTable& operator=(const EmbeddedResourceTable&) = delete;

private:
    friend std::optional<ByteView> EmbeddedResource(std::string_view name);
    std::span<const EmbeddedResourceEntry> m_entries;
    const EmbeddedResourceTable* m_next;
};
