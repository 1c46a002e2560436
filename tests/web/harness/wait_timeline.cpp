/*
 * Turns the recorder's entries into the wait's timeline in one pass, in their order. A running
 * open flag follows the dialog through change entries. The first opening sets the clock's zero,
 * and message, spoken and flash times are taken in seconds from it until the first closing.
 * Describe puts the result on one line for a failure message.
 */
#include "wait_timeline.h"
#include "trick_words.h"

#include <QJsonObject>
#include <sstream>

namespace {

// Compared as the computed colour's text, so only exactly this form matches.
bool Yellow(const QJsonObject& entry) { return entry["dialogColor"].toString() == "rgb(255, 255, 0)"; }
bool Black(const QJsonObject& entry) { return entry["dialogColor"].toString() == "rgb(0, 0, 0)"; }

} // namespace

WaitTimeline ReadWaitTimeline(const QJsonArray& record)
{
    WaitTimeline timeline;
    // Moved by change entries only; frames never move it.
    bool open = false;
    for (const auto& value : record) {
        const QJsonObject entry = value.toObject();
        const bool change = entry["why"].toString() == "change";
        const bool nowOpen = entry["dialogOpen"].toBool();
        const double t = entry["t"].toDouble();
        // Every change from closed to open counts; only the first sets opened and label1First.
        if (change && nowOpen && !open) {
            ++timeline.dialogAppearances;
            if (!timeline.opened) {
                timeline.opened = t;
                timeline.label1First = entry["message"].toString() == "Label1";
            }
        }
        if (change && !nowOpen && open && !timeline.closed && timeline.opened)
            timeline.closed = (t - *timeline.opened) / 1000;
        if (change)
            open = nowOpen;
        // The entry that opens the dialog is read for its message too.
        if (!timeline.opened || timeline.closed)
            continue;
        const double since = (t - *timeline.opened) / 1000;
        const std::string message = entry["message"].toString().toStdString();
        for (int k = 0; k < 3; ++k)
        {
            if (change && message == kDialogMessages[k] && !timeline.messageAt[k])
                timeline.messageAt[k] = since;
            if (change && entry["spoken"].toString().toStdString() == kDialogMessages[k] && !timeline.spokenAt[k])
                timeline.spokenAt[k] = since;
        }
        if (entry["why"].toString() != "frame")
            continue;
        // Flash 0 follows the second message, flash 1 the third: the first yellow frame sets
        // yellow, and the first black frame after it sets black.
        for (int k = 0; k < 2; ++k) {
            Flash& flash = timeline.flashes[k];
            if (message != kDialogMessages[k + 1])
                continue;
            if (Yellow(entry) && !flash.yellow)
                flash.yellow = since;
            else if (Black(entry) && flash.yellow && !flash.black)
                flash.black = since;
        }
    }
    return timeline;
}

std::string WaitTimeline::Describe() const
{
    std::ostringstream text;
    // Six decimals, as in "closed 12.500000; ", or "never".
    const auto put = [&](const char* what, const std::optional<double>& at) {
        text << what << " " << (at ? std::to_string(*at) : std::string("never")) << "; ";
    };
    put("closed", closed);
    for (int k = 0; k < 3; ++k)
    {
        put(("message " + std::to_string(k + 1)).c_str(), messageAt[k]);
        put("spoken", spokenAt[k]);
    }
    for (int k = 0; k < 2; ++k) {
        put(("flash " + std::to_string(k + 1) + " yellow").c_str(), flashes[k].yellow);
        put("black again", flashes[k].black);
    }
    return text.str();
}
