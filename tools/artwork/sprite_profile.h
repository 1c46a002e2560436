#pragma once

namespace spinner {

// Green level at a distance from the bar's centre line: the cross profile,
// interpolated smoothly and without overshoot between whole distances, so
// the glow has no steps and never gets brighter than the profile allows.
double profileGreen(double distance);

}  // namespace spinner
