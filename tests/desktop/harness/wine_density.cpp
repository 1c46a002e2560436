#include "wine_density.h"
#include "session_environment.h"

#include <iostream>
#include <regex>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

const std::string desktopKey = "HKEY_CURRENT_USER\\Control Panel\\Desktop";

// reg.exe of the prefix, run to its end; throws with what it said when
// it fails and failing is not allowed.
std::optional<int> Reg(const WinePrefix& prefix, std::vector<std::string> arguments, std::string* output,
                       bool mayFail = false)
{
    arguments.insert(arguments.begin(), {"wine", "reg"});
    std::string said;
    const auto code = RunToEnd(arguments, prefix.ForWine(WithoutDesktopSession(CurrentEnvironmentWith({}))), 60s,
                               &said);
    if (output)
        *output = said;
    if (!mayFail && code != 0)
        throw std::runtime_error("wine reg " + arguments[2] + " " + desktopKey + " LogPixels failed: " + said);
    return code;
}

std::optional<int> ReadLogPixels(const WinePrefix& prefix)
{
    std::string output;
    // reg query fails when the value is not there.
    if (Reg(prefix, {"query", desktopKey, "/v", "LogPixels"}, &output, true) != 0)
        return std::nullopt;
    std::smatch match;
    if (!std::regex_search(output, match, std::regex("LogPixels\\s+REG_DWORD\\s+0x([0-9a-fA-F]+)")))
        throw std::runtime_error("LogPixels is no number: " + output);
    return std::stoi(match[1].str(), nullptr, 16);
}

void WriteLogPixels(const WinePrefix& prefix, int pixelsPerInch)
{
    Reg(prefix, {"add", desktopKey, "/v", "LogPixels", "/t", "REG_DWORD", "/d", std::to_string(pixelsPerInch), "/f"},
        nullptr);
}

} // namespace

WineDensity::WineDensity(const WinePrefix& prefix, int pixelsPerInch)
    : m_prefix(prefix), m_before(ReadLogPixels(prefix))
{
    // Nothing of the server's from an earlier test: Wine's desktop there
    // knows that test's display.
    prefix.WriteRegistry();
    WriteLogPixels(prefix, pixelsPerInch);
}

WineDensity::~WineDensity()
{
    try {
        if (m_before)
            WriteLogPixels(m_prefix, *m_before);
        else
            Reg(m_prefix, {"delete", desktopKey, "/v", "LogPixels", "/f"}, nullptr);
        // The programs with servers of their own read the files.
        m_prefix.WriteRegistry();
    } catch (const std::exception& error) {
        std::cerr << "the prefix keeps the test's density: " << error.what() << "\n";
    }
}
