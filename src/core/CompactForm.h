#pragma once
#include "core/Bytes.h"
#include "core/FormTree.h"

#include <cstdint>
#include <vector>

// The compact form of a form resource: the same tree of objects and
// properties as its text, with every value, line numbers included, held in
// binary so that reading it at start-up is a walk over lengths instead of
// a parse of text (the pictures are bytes, not hexadecimal digits). The
// build makes it from the text, which stays the source.
//
//   "VFC1"                                   the format and its version
//   object   = line name className count property... count object...
//   property = name value
//   value    = kind(1 byte) line payload
//     Integer: 32-bit signed     String, Identifier: string
//     Set: count string...       Binary: count bytes
//   string   = count UTF-8 bytes
// Every count and line is 32-bit unsigned, every number little-endian.
std::vector<std::uint8_t> WriteCompactForm(const FormObject& root);

// Whether data begins as a compact form does.
bool IsCompactForm(ByteView data);

// Reads a compact form. Throws EReadError naming the byte where it is
// malformed (cut short, a length past the end, an unknown kind, bytes
// after the root, components nested too deeply); never reads past the end.
// Each binary value holds a copy of its bytes.
FormObject ReadCompactForm(ByteView data);
// The same, but each binary value refers to data's bytes instead of
// holding a copy: for data that outlives every value read from it, as the
// program's embedded resources do, so that the pictures are not copied.
FormObject ReadCompactFormInPlace(ByteView data);
