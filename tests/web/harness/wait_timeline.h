#pragma once
// The wait as the page's recorder saw it (recorder.js), by the page's own
// clock, in seconds from the dialog's coming up: when the dialog came and
// went, when each message came, and the two flashes as frames showed them.
#include <QJsonArray>
#include <optional>
#include <string>

struct Flash {
    std::optional<double> yellow; // a frame with the dialog yellow and the new message
    std::optional<double> black;  // the first frame after it black again, the message the same
};

struct WaitTimeline {
    std::optional<double> opened; // page clock, ms
    std::optional<double> closed; // seconds after `opened`
    bool label1First = false;     // "Label1" on the dialog as it came up
    std::optional<double> messageAt[3]; // seconds after `opened`
    std::optional<double> spokenAt[3];  // put into the live region, for a screen reader
    Flash flashes[2];             // as the second and third message came
    int dialogAppearances = 0;
    std::string Describe() const;
};

WaitTimeline ReadWaitTimeline(const QJsonArray& record);
