#pragma once
// The test desktop's accessibility bus, started as a desktop session
// starts it: at-spi-bus-launcher on the desktop's session bus, which runs
// the bus itself and tells programs where it is, and at-spi2-registryd on
// that bus, which screen readers ask for the programs and their events.
// Every wait has a bound; everything ends with the test.
#include "child_process.h"
#include "desktop.h"
#include "temp_dir.h"

#include <memory>
#include <string>

class AtSpiBus {
public:
    // With enabled, the bus tells programs from the start that assistive
    // technology is on, as it does once a screen reader has said so.
    AtSpiBus(Desktop& desktop, bool enabled);
    ~AtSpiBus();
    AtSpiBus(const AtSpiBus&) = delete;
    AtSpiBus& operator=(const AtSpiBus&) = delete;

    // The bus's address, as in AT_SPI_BUS_ADDRESS.
    const std::string& Address() const { return m_address; }

private:
    TempDir m_logs;
    std::unique_ptr<ChildProcess> m_launcher;
    std::unique_ptr<ChildProcess> m_registry;
    std::string m_address;
};
