#pragma once
#include "scene_description.h"

#include <QImage>

// The presenter's photograph: a smiling man in a dark suit and bow tie,
// head and shoulders, facing the viewer and looking straight out, before a
// dark green stage curtain. Drawn from shapes, not taken from a file; the
// framing picks the part of the studio the photograph shows.
QImage drawPresenter(QSize size, const scene::Framing& framing);
