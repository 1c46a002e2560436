// Feeds arbitrary bytes to the reader of a form resource's compact form,
// the form the program embeds and reads in place at start-up. A malformed
// resource must end in EReadError; anything else (a crash, an exit, a
// hang, a leak, another exception) is a finding, and so is a tree that the
// two ways of reading disagree on, or that does not read back the same
// once written again. (form_fuzzer applies compact forms to windows.)
#include "core/CompactForm.h"
#include "core/Exception.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

bool SameTree(const FormObject& a, const FormObject& b)
{
    if (a.name != b.name || a.className != b.className || a.line != b.line
        || a.properties.size() != b.properties.size() || a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.properties.size(); ++i) {
        const FormValue& x = a.properties[i].value;
        const FormValue& y = b.properties[i].value;
        if (a.properties[i].name != b.properties[i].name || x.kind != y.kind || x.line != y.line
            || x.integer != y.integer || x.text != y.text || x.items != y.items
            || !std::equal(x.bytes.view.begin(), x.bytes.view.end(), y.bytes.view.begin(),
                           y.bytes.view.end()))
            return false;
    }
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!SameTree(a.children[i], b.children[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteView compact(data, size);
    FormObject inPlace;
    try {
        inPlace = ReadCompactFormInPlace(compact);
    } catch (const EReadError&) {
        try {
            ReadCompactForm(compact);
        } catch (const EReadError&) {
            return 0;
        }
        __builtin_trap(); // read one way and refused the other
    }
    if (!SameTree(inPlace, ReadCompactForm(compact)))
        __builtin_trap();
    const std::vector<std::uint8_t> written = WriteCompactForm(inPlace);
    if (!std::equal(written.begin(), written.end(), compact.begin(), compact.end()))
        __builtin_trap(); // a compact form has one way of saying each tree
    return 0;
}
