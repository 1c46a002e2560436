#pragma once

// The ids the page knows the program's windows and controls by, never
// used twice in a run.
int NextPageId();
