#pragma once
#include "FormTree.h"

#include <QByteArray>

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
QByteArray WriteCompactForm(const FormObject& root);

// Whether data begins as a compact form does.
bool IsCompactForm(const QByteArray& data);

// Reads a compact form. Throws EReadError naming the byte where it is
// malformed (cut short, a length past the end, an unknown kind, bytes
// after the root, components nested too deeply); never reads past the end.
FormObject ReadCompactForm(const QByteArray& data);
// The same, but each binary value refers to data's bytes instead of
// holding a copy: for data that outlives every value read from it, as the
// program's own resources do, so that the pictures are not copied.
FormObject ReadCompactFormInPlace(const QByteArray& data);
