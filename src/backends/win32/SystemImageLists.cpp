#include "SystemImageLists.h"
#include "DeviceBitmap.h"
#include "SystemColors.h"
#include "core/TImageList.h"

SystemImageLists::~SystemImageLists()
{
    for (const auto& [list, handle] : m_lists)
        if (handle)
            ImageList_Destroy(handle);
}

HIMAGELIST SystemImageLists::For(const TImageList& list)
{
    if (const auto found = m_lists.find(&list); found != m_lists.end())
        return found->second;
    HIMAGELIST handle = ImageList_Create(list.Width(), list.Height(), ILC_COLOR24 | ILC_MASK, list.Count(), 0);
    if (handle) {
        const COLORREF background = ColorRefOf(list.BkColor());
        for (int index = 0; index < list.Count(); ++index) {
            // Each image comes as the list draws it, its transparent pixels
            // in the background colour: those make the mask again.
            HBITMAP image = DeviceBitmap(list.Frame(index)).CreateSection();
            if (!image || ImageList_AddMasked(handle, image, background) < 0) {
                if (image)
                    DeleteObject(image);
                ImageList_Destroy(handle);
                handle = nullptr;
                break;
            }
            DeleteObject(image);
        }
        if (handle)
            ImageList_SetBkColor(handle, background);
    }
    m_lists.emplace(&list, handle);
    return handle;
}

void SystemImageLists::Draw(HDC dc, int x, int y, const TImageList& list, int index)
{
    if (index < 0 || index >= list.Count())
        return;
    if (HIMAGELIST handle = For(list)) {
        ImageList_Draw(handle, index, dc, x, y, ILD_NORMAL);
        return;
    }
    // Without the system's list (out of memory), the image as the list
    // gives it looks the same.
    DeviceBitmap(list.Frame(index)).Draw(dc, x, y);
}
