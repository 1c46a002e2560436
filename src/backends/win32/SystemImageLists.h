#pragma once
#include <map>
#include <windows.h>
#include <commctrl.h>

class TImageList;

// The system's image list for each of a window's image lists, made the
// first time one of its images is drawn: the images with masks, drawn in
// the normal style on the list's background colour.
class SystemImageLists {
public:
    SystemImageLists() = default;
    ~SystemImageLists();
    SystemImageLists(const SystemImageLists&) = delete;
    SystemImageLists& operator=(const SystemImageLists&) = delete;

    // Draws image index of list with its top-left corner at (x, y).
    void Draw(HDC dc, int x, int y, const TImageList& list, int index);

private:
    HIMAGELIST For(const TImageList& list);

    std::map<const TImageList*, HIMAGELIST> m_lists;
};
