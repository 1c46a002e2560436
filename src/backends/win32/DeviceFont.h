#pragma once
#include "core/Platform.h"
#include "core/TFont.h"

#include <string_view>
#include <windows.h>

// A GDI font made from a font as a form describes it, at the height the
// display shows it (see Density). The forms' fonts are of the Windows 3
// era ("MS Sans Serif"), which the system still has under that name, in a
// version for each code page; those of one name share their metrics.
class DeviceFont {
public:
    // The font that shows the program's texts. They are Russian, written
    // in the letters of the Windows-1251 code page, so the font asks for
    // that code page's character set: on a Russian system the one the
    // system's own code page gives, elsewhere the same face's Cyrillic
    // version, or the closest face that has the letters.
    static DeviceFont ForText(const TFont& font) { return DeviceFont(font, RUSSIAN_CHARSET); }
    // The font as designed, with the character set the system's code page
    // gives, for its metrics alone: a window's reference font, which no
    // text of the program shows.
    static DeviceFont AsDesigned(const TFont& font) { return DeviceFont(font, DEFAULT_CHARSET); }

    DeviceFont(DeviceFont&& other) noexcept;
    ~DeviceFont();
    DeviceFont(const DeviceFont&) = delete;
    DeviceFont& operator=(const DeviceFont&) = delete;
    DeviceFont& operator=(DeviceFont&&) = delete;

    HFONT Handle() const { return m_font; }
    COLORREF Color() const;

    // The size of one line of text in this font, in pixels.
    TSize Extent(std::wstring_view text) const;
    // The height of "0", which the density rule compares with the height
    // a window was designed with.
    int ZeroHeight() const { return Extent(L"0").height; }

private:
    DeviceFont(const TFont& font, BYTE charset);

    TFont m_description;
    HFONT m_font = nullptr;
};
