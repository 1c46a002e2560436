/*
 * Shows error boxes on the page and waits for them to be dismissed. Show runs a nested loop until
 * the box's flag is set. ShowAlone drops all other events. HideOpen releases every waiting loop.
 */
#include "ErrorBoxes.h"
#include "MessageLoop.h"
#include "PageCalls.h"
#include "PageEvent.h"

#include <map>

namespace {
// Each open box, with the flag its loop ends on.
std::map<int, bool*> g_open;
} // namespace

void ErrorBoxes::Show(MessageLoop& loop, const String& caption, const String& text)
{
    // The flag lives on this frame, so its entry must leave g_open before Show returns.
    bool dismissed = false;
    const int box = velmarin_error_box_show(caption.c_str(), text.c_str());
    g_open[box] = &dismissed;
    loop.Run(&dismissed);
    g_open.erase(box);
}

void ErrorBoxes::ShowAlone(const String& caption, const String& text)
{
    const int box = velmarin_error_box_show(caption.c_str(), text.c_str());
    // Every event but this box's dismissal is read and let go.
    for (PageEvent event; !(event.kind == PageEvent::Dismissed && event.target == box);)
        velmarin_page_wait(&event.kind);
}

void ErrorBoxes::Dismissed(int box)
{
    // A box that is not in the map (one shown alone, or already closed) is ignored.
    if (const auto open = g_open.find(box); open != g_open.end())
        *open->second = true;
}

void ErrorBoxes::HideOpen()
{
    velmarin_error_boxes_hide();
    // Setting each flag lets every nested Show loop return.
    for (const auto& [box, dismissed] : g_open)
        *dismissed = true;
    g_open.clear();
}
