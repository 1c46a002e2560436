#pragma once
// What every run of the page is judged by, written once: the main window
// at rest at a step, the page's traces (requests, cookies, storage) and
// the wait's timeline.
#include "page_run.h"
#include "wait_timeline.h"

// The main window at its place and size, showing the layer's picture
// pixel for pixel with only the button over it, the 1-pixel strip of the
// window colour along its right and bottom edges.
void ExpectMainWindowAtRest(PageRun& run, Layer layer);

// The page asked for its own files only, each served, and left no cookie
// and nothing in any storage of its origin.
void ExpectNothingElse(PageRun& run);

// The wait as the script has it, in its order. The page held up during
// the wait for at least `heldAtLeast` and at most `heldAtMost` seconds:
// every later event comes later by as much.
void ExpectTheWaitsOrder(const WaitTimeline& timeline, double heldAtLeast = 0, double heldAtMost = 0);
