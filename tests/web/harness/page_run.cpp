/*
 * Drives one page in a browser of the test's own through protocol commands sent with Tab, each
 * answered before the next goes out. The constructor starts the static server and then, through
 * Open, points the tab at the page with the recorder injected, and every later call works on that
 * tab. Input goes in as the browser's own mouse, touch and key events at points read from the
 * page's layout. The page is read back through evaluated scripts, screenshots and the
 * accessibility tree. RecogniseScaled stands apart: it matches a grab against the committed
 * pictures by mean pixel distance.
 */
#include "page_run.h"
#include "child_process.h"
#include "trick_words.h"
#include "waiting.h"

#include <QJsonDocument>
#include <algorithm>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// A text as a JavaScript string literal.
std::string Quoted(const std::string& text)
{
    // A one-element JSON array, serialised with its brackets dropped, leaves a JSON string
    // literal, which JavaScript reads as the same text: a"b gives ["a\"b"], then "a\"b".
    const QByteArray array = QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2).toStdString();
}

// One row per key the harness can press: the DOM key and code, one virtual key code sent as both
// the Windows and the native code, and the text it types, empty for a key that types nothing.
struct KeyCodes {
    const char* key;
    const char* code;
    int virtualKey;
    const char* text;
};

const KeyCodes keyTable[] = {{"Enter", "Enter", 13, "\r"}, {" ", "Space", 32, " "}, {"Escape", "Escape", 27, ""},
                             {"Tab", "Tab", 9, ""},        {"a", "KeyA", 65, "a"}};

} // namespace

// m_server is declared before m_browser, so the server listens, and Url() has its port, by the
// time Open navigates.
PageRun::PageRun(const std::string& site, const std::string& page, Viewport viewport)
    : m_viewport(viewport), m_page(page), m_server(site)
{
    Open();
}

void PageRun::Open()
{
    // A browser just started answers its first commands late on a busy
    // machine.
    for (const char* domain : {"Page.enable", "Network.enable", "Runtime.enable", "DOMStorage.enable"})
        m_browser.Tab(domain, {}, 60s);
    // With no cache every load asks the server again, so the server's record shows each file each
    // time.
    m_browser.Tab("Network.setCacheDisabled", {{"cacheDisabled", true}});
    // A scale factor of 1 makes a CSS pixel from Rect one pixel of a screenshot.
    m_browser.Tab("Emulation.setDeviceMetricsOverride", {{"width", m_viewport.width},
                                                         {"height", m_viewport.height},
                                                         {"deviceScaleFactor", 1},
                                                         {"mobile", m_viewport.phone}});
    // The browser's window has the focus, as a user's has.
    m_browser.Tab("Emulation.setFocusEmulationEnabled", {{"enabled", true}});
    if (m_viewport.phone)
        m_browser.Tab("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 1}});
    // Registered before the navigation, the recorder runs in every new document of the tab, a
    // reloaded one included, and so starts a fresh record.
    m_browser.Tab("Page.addScriptToEvaluateOnNewDocument",
                  {{"source", QString::fromStdString(ReadWholeFile(VELMARIN_WEB_RECORDER))}});
    m_browser.Tab("Page.navigate", {{"url", QString::fromStdString(Url())}}, 30s);
}

void PageRun::Reload() { m_browser.Tab("Page.reload", {{"ignoreCache", true}}, 30s); }

QJsonValue PageRun::Evaluate(const std::string& script)
{
    // returnByValue brings the value back as JSON rather than as a remote object, and awaitPromise
    // makes a promise's settled value the result.
    const QJsonObject answer = m_browser.Tab(
        "Runtime.evaluate",
        {{"expression", QString::fromStdString(script)}, {"returnByValue", true}, {"awaitPromise", true}});
    // A script that throws, or a promise that rejects, comes back as exceptionDetails in an answer
    // that is not an error; here it becomes an exception naming the script.
    if (answer.contains("exceptionDetails"))
        throw std::runtime_error("the script threw: " + script + ": "
                                 + QJsonDocument(answer["exceptionDetails"].toObject()).toJson().toStdString());
    return answer["result"].toObject()["value"];
}

ProgramState PageRun::State()
{
    // The optional chaining and `|| ''` make a missing root element or attribute read as empty
    // strings rather than throw.
    const QJsonObject state =
        Evaluate("({velmarin: document.documentElement?.dataset.velmarin || '',"
                 " exitCode: document.documentElement?.dataset.exitCode || ''})")
            .toObject();
    return {state["velmarin"].toString().toStdString(), state["exitCode"].toString().toStdString()};
}

bool PageRun::WaitForState(const std::string& velmarin, std::chrono::milliseconds limit)
{
    // The wanted state goes in as a string literal, so any text compares as text.
    return WaitFor("document.documentElement?.dataset.velmarin === " + Quoted(velmarin), limit);
}

bool PageRun::WaitFor(const std::string& script, std::chrono::milliseconds limit)
{
    // The double negation makes the script's value a boolean, so toBool reads its truthiness; 20
    // ms is the step given to WaitUntil.
    return WaitUntil([&] { return Evaluate("!!(" + script + ")").toBool(); }, limit, 20ms);
}

std::optional<QRectF> PageRun::Rect(const std::string& selector)
{
    // x, y, width and height relative to the viewport; a selector that matches nothing gives null,
    // and so nothing here.
    const QJsonValue rect = Evaluate("(() => { const e = document.querySelector(" + Quoted(selector)
                                     + "); if (!e) return null; const r = e.getBoundingClientRect();"
                                       " return [r.x, r.y, r.width, r.height]; })()");
    if (!rect.isArray())
        return std::nullopt;
    const QJsonArray r = rect.toArray();
    return QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
}

QPointF PageRun::Centre(const std::string& selector)
{
    const auto rect = Rect(selector);
    if (!rect)
        throw std::runtime_error("no element " + selector + " in the page");
    // A button at (100, 40) sized 80 by 30 is pressed at (140, 55).
    return rect->center();
}

void PageRun::Click(QPointF point)
{
    // The move goes with button "none"; the press holds buttons 1 and the release has buttons 0,
    // and both name the left button.
    const auto mouse = [&](const char* type, int buttons) {
        m_browser.Tab("Input.dispatchMouseEvent", {{"type", type}, {"x", point.x()}, {"y", point.y()},
                                                   {"button", buttons || QString(type) == "mouseReleased" ? "left" : "none"},
                                                   {"buttons", buttons}, {"clickCount", 1}});
    };
    mouse("mouseMoved", 0);
    mouse("mousePressed", 1);
    mouse("mouseReleased", 0);
}

void PageRun::Tap(QPointF point)
{
    // One touch point at the place, then an end with no points left, which lifts it.
    m_browser.Tab("Input.dispatchTouchEvent",
                  {{"type", "touchStart"}, {"touchPoints", QJsonArray{QJsonObject{{"x", point.x()}, {"y", point.y()}}}}});
    m_browser.Tab("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", QJsonArray{}}});
}

void PageRun::Key(const std::string& key, bool shift)
{
    // Looked up by its DOM key value; a key not in the table throws rather than go out with
    // made-up codes.
    const KeyCodes* codes = nullptr;
    for (const auto& entry : keyTable)
        if (key == entry.key)
            codes = &entry;
    if (!codes)
        throw std::runtime_error("no key " + key + " in the harness's table");
    // Modifier 8 is Shift in the protocol's bit mask.
    QJsonObject event{{"key", codes->key}, {"code", codes->code}, {"windowsVirtualKeyCode", codes->virtualKey},
                      {"nativeVirtualKeyCode", codes->virtualKey}, {"modifiers", shift ? 8 : 0}};
    QJsonObject down = event;
    // A key with text goes down as keyDown carrying that text, so Enter and space type a
    // character; Escape and Tab go down as rawKeyDown.
    down["type"] = *codes->text ? "keyDown" : "rawKeyDown";
    if (*codes->text)
        down["text"] = codes->text;
    m_browser.Tab("Input.dispatchKeyEvent", down);
    event["type"] = "keyUp";
    m_browser.Tab("Input.dispatchKeyEvent", event);
}

void PageRun::Freeze()
{
    // A tab with the focus is not frozen.
    m_browser.Tab("Emulation.setFocusEmulationEnabled", {{"enabled", false}});
    m_browser.Tab("Page.setWebLifecycleState", {{"state", "frozen"}});
}

void PageRun::Thaw()
{
    m_browser.Tab("Page.setWebLifecycleState", {{"state", "active"}});
    // Active again, the headless tab stays hidden, its timers throttled to
    // one a second, until it is told it has the focus: as a tab does that
    // the user brings to the front.
    m_browser.Tab("Emulation.setFocusEmulationEnabled", {{"enabled", true}});
}

void PageRun::Settle()
{
    // Resolves after two animation frames and one task after them; Evaluate waits for it, as it
    // awaits promises.
    Evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 0))))");
}

QImage PageRun::Screenshot()
{
    return Screenshot(QRectF(0, 0, m_viewport.width, m_viewport.height));
}

QImage PageRun::Screenshot(const QRectF& area)
{
    const QJsonObject shot = m_browser.Tab(
        "Page.captureScreenshot",
        {{"format", "png"}, {"optimizeForSpeed", true},
         {"clip", QJsonObject{{"x", area.x()}, {"y", area.y()}, {"width", area.width()}, {"height", area.height()},
                              {"scale", 1}}}});
    const QImage image = QImage::fromData(QByteArray::fromBase64(shot["data"].toString().toLatin1()), "PNG");
    if (image.isNull())
        throw std::runtime_error("the screenshot cannot be read");
    // Converted to RGB32, so every grab has one pixel format whatever the PNG decoded to.
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage PageRun::MainClient()
{
    // A null image when the client area is not in the page, and so no layer for VisibleLayer.
    const auto client = Rect(mainClient);
    return client ? Screenshot(*client) : QImage();
}

std::optional<Layer> PageRun::VisibleLayer()
{
    const QImage client = MainClient();
    return client.isNull() ? std::nullopt : Pictures::Committed().Recognise(client);
}

bool PageRun::WaitForLayer(Layer layer, std::chrono::milliseconds limit)
{
    // The page's own picture element first, which costs little to ask
    // for; then what is on the screen, which is what counts.
    const auto end = std::chrono::steady_clock::now() + limit;
    // Its result is not used: this cheap check only takes up time until the label matches, and the
    // screen check below decides. An element counts when it has a layout box and its aria-label is
    // the layer's words.
    WaitFor("[...document.querySelectorAll('#Form1 .client [role=img]')].some(e => e.getClientRects().length"
            " && e.getAttribute('aria-label') === " + Quoted(WordsOf(layer)) + ")", limit);
    // With a 10 s limit and 9.6 s spent above, 400 ms are left and raised to 1000 ms; a timed-out
    // first wait leaves a negative time, also raised to 1000 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    return WaitUntil([&] { return VisibleLayer() == layer; }, std::max(left, 1000ms), 30ms);
}

int PageRun::NodeId(const std::string& selector)
{
    // Without returnByValue the element comes back as a remote object with an objectId; null, for
    // no match, has none, so 0.
    const QJsonObject found = m_browser.Tab(
        "Runtime.evaluate", {{"expression", QString::fromStdString("document.querySelector(" + Quoted(selector) + ")")}});
    const QString object = found["result"].toObject()["objectId"].toString();
    if (object.isEmpty())
        return 0;
    const int id = m_browser.Tab("DOM.describeNode", {{"objectId", object}})["node"].toObject()["backendNodeId"].toInt();
    m_browser.Tab("Runtime.releaseObject", {{"objectId", object}});
    return id;
}

QJsonArray PageRun::AccessibilityTree() { return m_browser.Tab("Accessibility.getFullAXTree")["nodes"].toArray(); }

QJsonArray PageRun::Record()
{
    // The recorder hands its record over as JSON text; text that does not parse gives an empty
    // array.
    return QJsonDocument::fromJson(Evaluate("velmarinTestRecord()").toString().toUtf8()).array();
}

std::vector<std::string> PageRun::PageErrors() const
{
    std::vector<std::string> errors;
    for (const auto& event : m_browser.TabEvents("Runtime.exceptionThrown"))
        errors.push_back(QJsonDocument(event.params["exceptionDetails"].toObject()).toJson().toStdString());
    return errors;
}

std::optional<Layer> RecogniseScaled(const QImage& client)
{
    // The picture covers all but the last column and row of the area.
    const QSize pictureSize(qRound(client.width() * 720.0 / 721), qRound(client.height() * 540.0 / 541));
    const QRect compared(0, 0, pictureSize.width(), pictureSize.height() * 7 / 10);
    std::vector<std::pair<double, Layer>> distances;
    for (Layer layer : {Layer::Greeting, Layer::Choice, Layer::Naming, Layer::Reveal}) {
        const QImage picture = Pictures::Committed().Of(layer).scaled(pictureSize, Qt::IgnoreAspectRatio,
                                                                      Qt::SmoothTransformation);
        long long sum = 0, count = 0;
        for (int y = compared.top(); y <= compared.bottom(); ++y)
            for (int x = compared.left(); x <= compared.right(); ++x) {
                const QRgb a = client.pixel(x, y), b = picture.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                count += 3;
            }
        // The mean absolute difference per colour channel, from 0 for equal pixels to 255.
        distances.push_back({double(sum) / double(count), layer});
    }
    // Closest first. Best 4 with the next at 9 gives that layer, as 9 > 8; best 4 with the next at
    // 7, or a best of 12, gives nothing.
    std::sort(distances.begin(), distances.end());
    // Two scalings of one picture differ by a few levels along its edges;
    // two pictures by far more.
    if (distances[0].first < 10 && distances[1].first > 2 * distances[0].first)
        return distances[0].second;
    return std::nullopt;
}
