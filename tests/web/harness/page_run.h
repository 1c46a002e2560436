#pragma once
// One run of the page in a browser of the test's own: served from a
// static server of the test's own, in a viewport of the given size at a
// device pixel ratio of 1, driven with the browser's real input at the
// places the browser itself gives for the page's elements, and watched
// through screenshots, the page's own state and a recorder of what
// changed when (recorder.js).
#include "chromium.h"
#include "pictures.h"
#include "static_server.h"

#include <QImage>
#include <QJsonArray>
#include <QRectF>
#include <optional>

// What a screen of the page is like: a desktop's, or a phone's, taken in
// the hand, touched rather than clicked.
struct Viewport {
    int width = 1280;
    int height = 1024;
    bool phone = false;
};

// The page's own state of the program, on its root element.
struct ProgramState {
    std::string velmarin; // "loading", "running" or "ended"
    std::string exitCode; // once ended
};

class PageRun {
public:
    // Serves `site` and opens `page` (relative to it) in the viewport.
    PageRun(const std::string& site, const std::string& page = "index.html", Viewport viewport = {});

    Chromium& Browser() { return m_browser; }
    StaticServer& Server() { return m_server; }
    std::string Url() const { return m_server.Origin() + m_page; }

    // Loads the page again, as a reload by the user does, with a fresh
    // record.
    void Reload();

    // A script's value in the page; awaited if it is a promise. Throws if
    // the script threw.
    QJsonValue Evaluate(const std::string& script);
    ProgramState State();
    bool WaitForState(const std::string& velmarin, std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Waits for the script to be true in the page, looking every few
    // milliseconds.
    bool WaitFor(const std::string& script, std::chrono::milliseconds limit);

    // The element's place in the viewport, in CSS pixels, as the browser
    // lays it out; nothing if there is no such element.
    std::optional<QRectF> Rect(const std::string& selector);
    // The centre of the element's place; throws if there is no such element.
    QPointF Centre(const std::string& selector);

    // Real input: the left button pressed and released at the point; a tap
    // there; a key pressed and released ("Enter", " ", "Escape", "Tab").
    void Click(QPointF point);
    void Tap(QPointF point);
    void Key(const std::string& key, bool shift = false);
    void Click(const std::string& selector) { Click(Centre(selector)); }
    void Tap(const std::string& selector) { Tap(Centre(selector)); }

    // The page frozen as a browser freezes a tab in the background: none
    // of its tasks runs, no timer fires; then brought back to the front,
    // active and visible.
    void Freeze();
    void Thaw();

    // Lets the page catch up: every event sent so far has been handled and
    // two frames have been drawn since.
    void Settle();

    // The viewport's pixels, or those of an area of it (CSS pixels).
    QImage Screenshot();
    QImage Screenshot(const QRectF& area);
    // The main window's client area as drawn, and the picture it shows.
    QImage MainClient();
    std::optional<Layer> VisibleLayer();
    bool WaitForLayer(Layer layer, std::chrono::milliseconds limit = std::chrono::seconds(10));

    // The element's backend node id, by which the accessibility tree names
    // the element a node stands for; 0 if there is no such element.
    int NodeId(const std::string& selector);
    // The browser's accessibility tree of the page: its nodes as the
    // protocol gives them.
    QJsonArray AccessibilityTree();

    // What the recorder saw change, from the page's load on: each entry
    // has the page's clock (`t`, ms), `why` ("change" or "frame", a state
    // seen right before a frame was drawn) and the state.
    QJsonArray Record();

    // What the page threw that nothing caught, as the browser reported it.
    std::vector<std::string> PageErrors() const;

private:
    void Open();

    Viewport m_viewport;
    std::string m_page;
    StaticServer m_server;
    Chromium m_browser;
};

// The picture a grab of the main window's client area shows when the page
// is scaled to fit a small screen: the committed picture it is closest to,
// scaled as the grab is, if it is clearly that one.
std::optional<Layer> RecogniseScaled(const QImage& client);

// The button inside the main window's client area, its close box, and the
// wait dialog.
inline const std::string mainButton = "#Form1 .client button";
inline const std::string mainClose = "#Form1 .close";
inline const std::string mainClient = "#Form1 .client";
inline const std::string dialogClient = "#Form2 .client";
