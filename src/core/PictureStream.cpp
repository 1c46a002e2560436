/*
 * Checks a picture stream's class name and byte count, then hands the JPEG data to TJPEGImage
 * without copying it. Printable only shapes the class name for the error message.
 */
#include "core/PictureStream.h"
#include "core/Exception.h"

namespace {

// A class name as the message shows it: printable ASCII as it is, any
// other byte as %XX, so that a damaged name cannot garble the message.
String Printable(std::string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    String out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
            || byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == ' ') {
            out += c;
        } else {
            out += '%';
            // Example: byte 0x0A becomes "%0A", high nibble first.
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

} // namespace

std::unique_ptr<TJPEGImage> ReadPictureStream(const SharedBytes& stream)
{
    const ByteView bytes = stream.view;
    if (bytes.empty())
        throw EInvalidGraphic("Picture stream is empty");
    // The name's length is a single byte, so a name holds at most 255 characters.
    const std::size_t nameLength = bytes[0];
    if (bytes.size() < 1 + nameLength)
        throw EInvalidGraphic("Picture stream is cut short");
    const std::string_view className = AsChars(bytes.subspan(1, nameLength));
    if (className != "TJPEGImage")
        throw EInvalidGraphic(Concat("Unknown picture class '", Printable(className), "'"));
    const std::size_t countAt = 1 + nameLength;
    if (bytes.size() < countAt + 4)
        throw EInvalidGraphic("Picture stream is cut short");
    const std::uint32_t count = ReadU32(bytes, countAt);
    const std::size_t dataAt = countAt + 4;
    // The count must equal the remaining bytes exactly, so both a truncated stream and trailing
    // bytes are rejected. The preceding size check keeps this subtraction from wrapping.
    if (bytes.size() - dataAt != count)
        throw EInvalidGraphic(
            Concat("Picture stream holds ", bytes.size() - dataAt, " bytes of JPEG data, not ", count));
    return TJPEGImage::FromStream(stream.Part(dataAt)); // shared, not copied
}
