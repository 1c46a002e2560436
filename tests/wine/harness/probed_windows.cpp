/*
 * Parses the window probe's text answers into plain structs: a desktop listing of windows and
 * their children, a window's icons, and a picture. Each reader splits the answer into non-empty
 * lines without carriage returns and throws on any line it does not expect, so a format change
 * fails a test loudly instead of yielding defaults. ProbedDesktop's finders then search the parsed
 * windows in listing order and return copies.
 */
#include "probed_windows.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// These are the bit values of the Windows extended styles named beside them, tested in
// TaskbarWindows.
constexpr std::uint32_t kToolWindow = 0x00000080; // WS_EX_TOOLWINDOW
constexpr std::uint32_t kAppWindow = 0x00040000;  // WS_EX_APPWINDOW

[[noreturn]] void Malformed(const std::string& line)
{
    throw std::runtime_error("the window probe's listing has a line it should not: '" + line + "'");
}

// Reads one word as hexadecimal, with or without a 0x prefix; the whole word must be digits, so
// "12g" throws instead of reading 0x12.
std::uint64_t Hex(std::istream& in, const std::string& line)
{
    std::string word;
    if (!(in >> word))
        Malformed(line);
    if (word.starts_with("0x") || word.starts_with("0X"))
        word.erase(0, 2);
    std::size_t used = 0;
    std::uint64_t value = 0;
    try {
        // A bare "0x" leaves an empty word, which stoull rejects, so it is reported as malformed
        // too.
        value = std::stoull(word, &used, 16);
    } catch (const std::exception&) {
        Malformed(line);
    }
    if (used != word.size())
        Malformed(line);
    return value;
}

// Reads left, top, right and bottom and turns them into a position and a size clamped at zero: "10
// 0 4 20" becomes (10, 0) with width 0 and height 20.
QRect Rect(std::istream& in, const std::string& line)
{
    long left = 0, top = 0, right = 0, bottom = 0;
    if (!(in >> left >> top >> right >> bottom))
        Malformed(line);
    // A window of no size has a title bar whose far edge comes before its
    // near one: empty.
    return QRect(QPoint(int(left), int(top)), QSize(int(std::max(0L, right - left)), int(std::max(0L, bottom - top))));
}

// The probe's output, a line at a time, without Windows' line ends and
// without the empty lines.
std::vector<std::string> ProbeLines(const std::string& output)
{
    std::vector<std::string> result;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            result.push_back(line);
    }
    return result;
}

} // namespace

ProbedDesktop ReadProbedDesktop(const std::string& listing)
{
    ProbedDesktop desktop;
    // Points into desktop.windows; it is reset to the new back after each emplace_back, so a move
    // of the vector never leaves it stale.
    ProbedWindow* current = nullptr;
    for (const std::string& line : ProbeLines(listing)) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "desktop-process") {
            if (!(in >> desktop.desktopProcess))
                Malformed(line);
            continue;
        }
        if (key == "foreground") {
            desktop.foreground = Hex(in, line);
            continue;
        }
        if (key == "window") {
            desktop.windows.emplace_back();
            current = &desktop.windows.back();
            current->handle = Hex(in, line);
            continue;
        }
        // Any other key is allowed only between a window line and its end line. Titles are cut
        // after the six characters of "title " so that inner spaces stay, whereas the other fields
        // are read word by word.
        if (!current)
            Malformed(line);
        if (key == "end")
            current = nullptr;
        else if (key == "process") {
            if (!(in >> current->process))
                Malformed(line);
        } else if (key == "class")
            in >> current->className;
        else if (key == "title")
            current->title = line.size() > 6 ? line.substr(6) : std::string();
        else if (key == "owner")
            current->owner = Hex(in, line);
        else if (key == "style")
            current->style = std::uint32_t(Hex(in, line));
        else if (key == "exstyle")
            current->exStyle = std::uint32_t(Hex(in, line));
        else if (key == "rect")
            current->outer = Rect(in, line);
        else if (key == "client")
            current->client = Rect(in, line);
        else if (key == "titlebar")
            current->titleBar = Rect(in, line);
        else if (key == "box") {
            std::string box;
            in >> box;
            // The state is read before the box name is matched, and an unknown name throws like
            // any other bad line.
            const auto state = std::uint32_t(Hex(in, line));
            if (box == "minimise")
                current->minimiseBox = state;
            else if (box == "maximise")
                current->maximiseBox = state;
            else if (box == "close")
                current->closeBox = state;
            else
                Malformed(line);
        } else if (key == "child") {
            // A child line holds handle, class, id and rectangle in that order, and children keep
            // the listing's order.
            ProbedChild child;
            child.handle = Hex(in, line);
            if (!(in >> child.className))
                Malformed(line);
            child.id = Hex(in, line);
            child.place = Rect(in, line);
            current->children.push_back(child);
        } else
            Malformed(line);
    }
    // A window that has no end line means the listing was cut short.
    if (current)
        throw std::runtime_error("the window probe's listing ends inside a window");
    return desktop;
}

// Keeps windows from processes other than the desktop's own that are not tool windows and are
// either unowned or app windows; an owned dialog without the app-window bit is left out.
std::vector<ProbedWindow> ProbedDesktop::TaskbarWindows() const
{
    std::vector<ProbedWindow> shown;
    for (const ProbedWindow& window : windows)
        if (window.process != desktopProcess && !(window.exStyle & kToolWindow)
            && (window.owner == 0 || (window.exStyle & kAppWindow)))
            shown.push_back(window);
    return shown;
}

std::optional<ProbedWindow> ProbedDesktop::Titled(const std::string& title) const
{
    // Only the first match counts, so later windows with the same title are never returned.
    for (const ProbedWindow& window : windows)
        if (window.title == title)
            return window;
    return std::nullopt;
}

std::optional<ProbedWindow> ProbedDesktop::TitleStartingWith(const std::string& start) const
{
    for (const ProbedWindow& window : windows)
        if (window.title.starts_with(start))
            return window;
    return std::nullopt;
}

std::optional<ProbedWindow> ProbedDesktop::OfClass(const std::string& className) const
{
    for (const ProbedWindow& window : windows)
        if (window.className == className)
            return window;
    return std::nullopt;
}

// Each line is "icon big|small source [side pixels]", and a later line for the same size
// overwrites the earlier one, while "none" leaves that icon default. Pixels are six hex digits
// each, row by row, so a 16-pixel icon needs 1536 characters.
ProbedIcons ReadProbedIcons(const std::string& answer)
{
    ProbedIcons icons;
    for (const std::string& line : ProbeLines(answer)) {
        std::istringstream in(line);
        std::string key, which, source;
        in >> key >> which >> source;
        // Only the first 40 characters go into the error, since the pixel string can be long.
        if (key != "icon" || (which != "big" && which != "small"))
            Malformed(line.substr(0, 40));
        ProbedIcon& icon = which == "big" ? icons.big : icons.small;
        if (source == "none")
            continue;
        int side = 0;
        std::string pixels;
        if ((source != "window" && source != "class") || !(in >> side >> pixels) || side <= 0 || side > 256
            || pixels.size() != std::size_t(side) * side * 6)
            Malformed(line.substr(0, 40));
        icon.source = source;
        icon.image = QImage(side, side, QImage::Format_ARGB32);
        for (int i = 0; i < side * side; ++i) {
            const std::string cell = pixels.substr(std::size_t(i) * 6, 6);
            // Six dashes mark a transparent pixel, stored as 0 with zero alpha.
            if (cell == "------") {
                icon.image.setPixel(i % side, i / side, 0u);
                continue;
            }
            std::size_t used = 0;
            unsigned long colour = 0;
            try {
                colour = std::stoul(cell, &used, 16);
            } catch (const std::exception&) {
            }
            // A cell that is not six hex digits gets its own error, which names the icon.
            if (used != 6)
                throw std::runtime_error("the probe's hook could not draw the " + which + " icon");
            // The six digits are RGB only, so full alpha is added.
            icon.image.setPixel(i % side, i / side, 0xFF000000u | colour);
        }
    }
    return icons;
}

// Lines may come in any order, and "no picture" is skipped, which leaves the image null. Each
// pixel is eight hex digits taken whole as a QRgb, alpha first, so 80FF0000 is red at alpha 128.
// Sides above 8192 and a wrong string length are refused before the image is allocated.
ProbedPicture ReadProbedPicture(const std::string& answer)
{
    ProbedPicture picture;
    for (const std::string& line : ProbeLines(answer)) {
        if (line == "no picture")
            continue;
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "offset") {
            int x = 0, y = 0;
            if (!(in >> x >> y))
                Malformed(line);
            picture.offset = {x, y};
            continue;
        }
        int width = 0, height = 0;
        std::string pixels;
        if (key != "picture" || !(in >> width >> height >> pixels) || width <= 0 || height <= 0 || width > 8192
            || height > 8192 || pixels.size() != std::size_t(width) * height * 8)
            Malformed(line.substr(0, 40));
        picture.image = QImage(width, height, QImage::Format_ARGB32);
        // A repeated picture line replaces the earlier image, and the offset stays as last given.
        for (int i = 0; i < width * height; ++i) {
            std::size_t used = 0;
            unsigned long colour = 0;
            try {
                colour = std::stoul(pixels.substr(std::size_t(i) * 8, 8), &used, 16);
            } catch (const std::exception&) {
            }
            if (used != 8)
                Malformed(line.substr(0, 40));
            picture.image.setPixel(i % width, i / width, QRgb(colour));
        }
    }
    return picture;
}
