#pragma once
#include "core/TControl.h"
#include "core/TJPEGImage.h"

#include <memory>

// A picture layer: its picture is drawn unscaled at its top-left corner;
// what the picture does not cover shows the window beneath. The pixels are
// decoded for a layer that is shown (ahead of the first paint for a layer
// visible from the start) and let go when the layer itself is hidden.
// Its words are what the picture says, for a screen reader.
class TImage : public TControl {
public:
    TJPEGImage* Picture() const { return m_picture.get(); }
    const String& Words() const { return m_words; }

    void Loaded() override;

protected:
    bool ReadOwnProperty(const PropertyRead& read) override;
    const char* ClassName() const override { return "TImage"; }
    void VisibleChanged() override;

private:
    String m_words;
    std::unique_ptr<TJPEGImage> m_picture;
};
