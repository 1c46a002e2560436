#include "page_run.h"
#include "child_process.h"
#include "waiting.h"

#include <QJsonDocument>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// A text as a JavaScript string literal.
std::string Quoted(const std::string& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2).toStdString();
}

struct KeyCodes {
    const char* key;
    const char* code;
    int virtualKey;
    const char* text;
};

const KeyCodes keyTable[] = {{"Enter", "Enter", 13, "\r"}, {" ", "Space", 32, " "}, {"Escape", "Escape", 27, ""},
                             {"Tab", "Tab", 9, ""},        {"a", "KeyA", 65, "a"}};

} // namespace

PageRun::PageRun(const std::string& site, const std::string& page, Viewport viewport)
    : m_viewport(viewport), m_page(page), m_server(site)
{
    Open();
}

void PageRun::Open()
{
    for (const char* domain : {"Page.enable", "Network.enable", "Runtime.enable", "DOMStorage.enable"})
        m_browser.Tab(domain);
    m_browser.Tab("Network.setCacheDisabled", {{"cacheDisabled", true}});
    m_browser.Tab("Emulation.setDeviceMetricsOverride", {{"width", m_viewport.width},
                                                         {"height", m_viewport.height},
                                                         {"deviceScaleFactor", 1},
                                                         {"mobile", m_viewport.phone}});
    if (m_viewport.phone)
        m_browser.Tab("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 1}});
    m_browser.Tab("Page.addScriptToEvaluateOnNewDocument",
                  {{"source", QString::fromStdString(ReadWholeFile(VELMARIN_WEB_RECORDER))}});
    m_browser.Tab("Page.navigate", {{"url", QString::fromStdString(Url())}}, 30s);
}

void PageRun::Reload() { m_browser.Tab("Page.reload", {{"ignoreCache", true}}, 30s); }

QJsonValue PageRun::Evaluate(const std::string& script)
{
    const QJsonObject answer = m_browser.Tab(
        "Runtime.evaluate",
        {{"expression", QString::fromStdString(script)}, {"returnByValue", true}, {"awaitPromise", true}});
    if (answer.contains("exceptionDetails"))
        throw std::runtime_error("the script threw: " + script + ": "
                                 + QJsonDocument(answer["exceptionDetails"].toObject()).toJson().toStdString());
    return answer["result"].toObject()["value"];
}

ProgramState PageRun::State()
{
    const QJsonObject state =
        Evaluate("({velmarin: document.documentElement?.dataset.velmarin || '',"
                 " exitCode: document.documentElement?.dataset.exitCode || ''})")
            .toObject();
    return {state["velmarin"].toString().toStdString(), state["exitCode"].toString().toStdString()};
}

bool PageRun::WaitForState(const std::string& velmarin, std::chrono::milliseconds limit)
{
    return WaitFor("document.documentElement?.dataset.velmarin === " + Quoted(velmarin), limit);
}

bool PageRun::WaitFor(const std::string& script, std::chrono::milliseconds limit)
{
    return WaitUntil([&] { return Evaluate("!!(" + script + ")").toBool(); }, limit, 20ms);
}

std::optional<QRectF> PageRun::Rect(const std::string& selector)
{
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
    return rect->center();
}

void PageRun::Click(QPointF point)
{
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
    m_browser.Tab("Input.dispatchTouchEvent",
                  {{"type", "touchStart"}, {"touchPoints", QJsonArray{QJsonObject{{"x", point.x()}, {"y", point.y()}}}}});
    m_browser.Tab("Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", QJsonArray{}}});
}

void PageRun::Key(const std::string& key, bool shift)
{
    const KeyCodes* codes = nullptr;
    for (const auto& entry : keyTable)
        if (key == entry.key)
            codes = &entry;
    if (!codes)
        throw std::runtime_error("no key " + key + " in the harness's table");
    QJsonObject event{{"key", codes->key}, {"code", codes->code}, {"windowsVirtualKeyCode", codes->virtualKey},
                      {"nativeVirtualKeyCode", codes->virtualKey}, {"modifiers", shift ? 8 : 0}};
    QJsonObject down = event;
    down["type"] = *codes->text ? "keyDown" : "rawKeyDown";
    if (*codes->text)
        down["text"] = codes->text;
    m_browser.Tab("Input.dispatchKeyEvent", down);
    event["type"] = "keyUp";
    m_browser.Tab("Input.dispatchKeyEvent", event);
}

void PageRun::Settle()
{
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
        {{"format", "png"},
         {"clip", QJsonObject{{"x", area.x()}, {"y", area.y()}, {"width", area.width()}, {"height", area.height()},
                              {"scale", 1}}}});
    const QImage image = QImage::fromData(QByteArray::fromBase64(shot["data"].toString().toLatin1()), "PNG");
    if (image.isNull())
        throw std::runtime_error("the screenshot cannot be read");
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage PageRun::MainClient()
{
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
    return WaitUntil([&] { return VisibleLayer() == layer; }, limit, 30ms);
}

QJsonArray PageRun::AccessibilityTree() { return m_browser.Tab("Accessibility.getFullAXTree")["nodes"].toArray(); }

QJsonArray PageRun::Record()
{
    return QJsonDocument::fromJson(Evaluate("velmarinTestRecord()").toString().toUtf8()).array();
}

std::vector<std::string> PageRun::PageErrors() const
{
    std::vector<std::string> errors;
    for (const auto& event : m_browser.TabEvents("Runtime.exceptionThrown"))
        errors.push_back(QJsonDocument(event.params["exceptionDetails"].toObject()).toJson().toStdString());
    return errors;
}
