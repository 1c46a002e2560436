#include "core/TImage.h"
#include "core/PictureStream.h"

bool TImage::ReadOwnProperty(const PropertyRead& read)
{
    static const PropertyRow<TImage> properties[] = {
        {"Description", [](TImage& i, const PropertyRead& r) { i.m_words = r.Text(); }},
        {"Picture.Data",
         [](TImage& i, const PropertyRead& r) { i.m_picture = ReadPictureStream(r.value.AsBinary(r.property)); }},
        {"Stretch", OnlyOff<TImage>},
        {"Center", OnlyOff<TImage>},
        {"Transparent", OnlyOff<TImage>},
        {"AutoSize", OnlyOff<TImage>},
        {"IncrementalDisplay", OnlyOff<TImage>},
    };
    return ReadFromTable<TImage>(properties, *this, read);
}

void TImage::Loaded()
{
    // A layer visible from the start is on the window's first frame: its
    // picture is decoded while the window is made and mapped.
    if (m_picture && Visible())
        m_picture->DecodeAhead();
}

void TImage::VisibleChanged()
{
    // Hidden itself, not with its window: the pixels wait in the stream
    // until the layer is shown again, rather than in memory.
    if (m_picture && !Visible())
        m_picture->ReleaseBitmap();
}
