#pragma once
#include <thread>

// Reads the system's font configuration on a thread of its own while the
// program connects to the display. Reading it takes most of what the
// first text on screen costs, and the display's set-up has the main
// thread waiting on the server meanwhile. Finish() waits for it, before
// anything of the program's asks for a font.
class FontConfigWarmUp {
public:
    FontConfigWarmUp(); // where no thread can be had, Qt reads it itself later
    ~FontConfigWarmUp() { Finish(); }

    void Finish()
    {
        if (m_reader.joinable())
            m_reader.join();
    }

private:
    std::thread m_reader;
};
