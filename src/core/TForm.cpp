/*
 * Builds a top-level window from its form resource and carries it through its life on the
 * platform: loading, realizing, showing it normally or modally, and closing it. Each load passes a
 * parsed form tree to the binding, which calls back ReadProperty for the window's own properties
 * and Adopt for each component it creates. Realise makes the platform peer once through the
 * application. The setters, Show and Close forward changes to that peer only when it exists.
 * Destruction detaches every control before the peer is dropped.
 */
#include "core/TForm.h"
#include "core/CompactForm.h"
#include "core/EmbeddedResource.h"
#include "core/Exception.h"
#include "core/FormTree.h"
#include "core/PropertyTable.h"
#include "core/TApplication.h"
#include "core/TControl.h"

namespace {

constexpr std::pair<const char*, TBorderStyle> kBorderStyles[] = {
    {"bsSizeable", TBorderStyle::bsSizeable},
    {"bsDialog", TBorderStyle::bsDialog},
    {"bsSingle", TBorderStyle::bsSingle},
    {"bsNone", TBorderStyle::bsNone},
};
constexpr std::pair<const char*, TPosition> kPositions[] = {
    {"poDesigned", TPosition::poDesigned},
    {"poDesktopCenter", TPosition::poDesktopCenter},
    {"poScreenCenter", TPosition::poScreenCenter},
};
constexpr std::pair<const char*, TWindowState> kWindowStates[] = {
    {"wsNormal", TWindowState::wsNormal},
    {"wsMinimized", TWindowState::wsMinimized},
    {"wsMaximized", TWindowState::wsMaximized},
};

} // namespace

TSize DesignedFrame(TBorderStyle style)
{
    switch (style) {
    case TBorderStyle::bsNone: return {0, 0};
    // Sizeable means 4 pixels on each side plus a 19-pixel caption, giving {8, 27}. A designed 328
    // x 267 window therefore has a 320 x 240 client area.
    case TBorderStyle::bsSizeable: return {2 * 4, 2 * 4 + 19};
    case TBorderStyle::bsSingle:
    // Single and dialog borders are 3 pixels on each side.
    case TBorderStyle::bsDialog: return {2 * 3, 2 * 3 + 19};
    }
    // Reached only by a value outside the named enumerators.
    return {0, 0};
}

void TCanvas::DrawListImage(int x, int y, const TImageList& list, int index)
{
    // Before the window is realized, nothing is drawn.
    if (WindowPeer* peer = m_form.Peer())
        peer->DrawListImage(x, y, list, index);
}

TForm::TForm(String resource, String className)
    : m_resource(std::move(resource)), m_className(std::move(className))
{
}

TForm::~TForm()
{
    // The platform's side goes first: it refers to the controls.
    for (TControl* control : m_controls)
        control->AttachPeer(nullptr);
    // The peer is reset here, only after every control has dropped its pointer to the peer side.
    m_peer.reset();
}

void TForm::SetCaption(const String& caption)
{
    // Before Realise, only the field is set.
    if (caption == m_caption)
        return;
    m_caption = caption;
    if (m_peer)
        m_peer->CaptionChanged();
}

void TForm::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    if (m_peer)
        m_peer->ColorChanged();
}

void TForm::SetWindowState(TWindowState state)
{
    // Unlike caption and color, the peer is told even when the state is unchanged.
    m_windowState = state;
    if (m_peer)
        m_peer->WindowStateChanged();
}

void TForm::LoadFromResource()
{
    // For a resource "Main", this looks up "forms/Main.cform".
    const std::optional<ByteView> data = EmbeddedResource("forms/" + m_resource + ".cform");
    if (!data)
        throw EReadError("Resource " + m_resource + " not found");
    // The embedded data lasts as long as the program: the pictures stay
    // where it holds them, uncopied.
    m_binding.Load(ReadCompactFormInPlace(*data), m_className, *this);
}

void TForm::LoadFromText(ByteView text) { m_binding.Load(ParseFormResource(AsChars(text)), m_className, *this); }

void TForm::LoadFromCompact(ByteView data) { m_binding.Load(ReadCompactForm(data), m_className, *this); }

void TForm::Adopt(std::unique_ptr<TComponent> component)
{
    // Only controls are listed in m_controls, as raw pointers. Ownership stays with m_components,
    // and both vectors keep the order of creation.
    if (auto* control = dynamic_cast<TControl*>(component.get()))
        m_controls.push_back(control);
    m_components.push_back(std::move(component));
}

void TForm::ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers)
{
    static const PropertyRow<TForm> properties[] = {
        {"Left", [](TForm& f, const PropertyRead& r) { f.m_left = r.Integer(kPosition); }},
        {"Top", [](TForm& f, const PropertyRead& r) { f.m_top = r.Integer(kPosition); }},
        {"Width",
         [](TForm& f, const PropertyRead& r) {
             // The frame is that of the border style read so far, so a Width that comes before
             // BorderStyle is measured against bsSizeable. With bsDialog, a Width of 300 gives 300
             // - 6 = 294, and the result is clamped at zero.
             f.m_clientSize.width = std::max(0, r.Integer(kExtent) - DesignedFrame(f.m_borderStyle).width);
         }},
        {"Height",
         [](TForm& f, const PropertyRead& r) {
             f.m_clientSize.height = std::max(0, r.Integer(kExtent) - DesignedFrame(f.m_borderStyle).height);
         }},
        {"ClientWidth", [](TForm& f, const PropertyRead& r) { f.m_clientSize.width = r.Integer(kExtent); }},
        {"ClientHeight", [](TForm& f, const PropertyRead& r) { f.m_clientSize.height = r.Integer(kExtent); }},
        {"Caption", [](TForm& f, const PropertyRead& r) { f.m_caption = r.Text(); }},
        {"Color", [](TForm& f, const PropertyRead& r) { f.m_color = ReadColor(r.property, r.value); }},
        {"BorderStyle",
         [](TForm& f, const PropertyRead& r) { f.m_borderStyle = r.value.AsOneOf(r.property, kBorderStyles); }},
        {"BorderIcons",
         [](TForm& f, const PropertyRead& r) {
             // Every box is cleared first, so an empty set means a bare title bar. biHelp is
             // accepted but not kept.
             f.m_borderIcons = {false, false, false};
             for (const String& icon : r.value.AsSet(r.property)) {
                 if (icon == "biSystemMenu")
                     f.m_borderIcons.systemMenu = true;
                 else if (icon == "biMinimize")
                     f.m_borderIcons.minimize = true;
                 else if (icon == "biMaximize")
                     f.m_borderIcons.maximize = true;
                 else if (icon != "biHelp")
                     InvalidValue(r.property, r.value);
             }
         }},
        {"Position",
         [](TForm& f, const PropertyRead& r) { f.m_position = r.value.AsOneOf(r.property, kPositions); }},
        {"WindowState",
         [](TForm& f, const PropertyRead& r) { f.m_windowState = r.value.AsOneOf(r.property, kWindowStates); }},
        {"AutoScroll", [](TForm& f, const PropertyRead& r) { f.m_autoScroll = r.Boolean(); }},
        // Windows are created hidden and shown by the program.
        {"Visible",
         [](TForm&, const PropertyRead& r) {
             // Only False is accepted.
             if (r.Boolean())
                 InvalidValue(r.property, r.value);
         }},
        {"OnCreate", [](TForm& f, const PropertyRead& r) { f.OnCreate = r.Handler(); }},
        {"PixelsPerInch", [](TForm& f, const PropertyRead& r) { f.m_pixelsPerInch = r.Integer(kPixelsPerInch); }},
        {"TextHeight", [](TForm& f, const PropertyRead& r) { f.m_textHeight = r.Integer(kTextHeight); }},
        {"Scaled", [](TForm& f, const PropertyRead& r) { f.m_scaled = r.Boolean(); }},
        // The creation event always comes after the whole window is built.
        {"OldCreateOrder", IgnoreBoolean<TForm>},
    };
    const PropertyRead read{property, value, handlers};
    // The table is tried first, then the font's properties; only when neither takes the property
    // is it reported.
    if (!ReadFromTable<TForm>(properties, *this, read) && !m_font.Read(property, value))
        UnknownProperty(m_className, property, value);
}

void TForm::Realise()
{
    // With no Application, m_peer stays null.
    if (m_peer || !Application)
        return;
    m_peer = Application->GetPlatform().Realise(*this);
}

void TForm::Show()
{
    Realise();
    if (m_peer)
        m_peer->Show();
}

int TForm::ShowModal()
{
    // A window already shown, or already in its own modal display, is refused.
    if (Visible() || m_inModalDisplay)
        throw EInvalidOperation("Cannot make a visible window modal");
    Realise();
    m_modalResult = mrNone;
    m_inModalDisplay = true;
    m_peer->BeginModal();
    m_peer->Show();
    // If a quit was requested before the display started, the loop is skipped and the result falls
    // to cancel below.
    if (!Application->Terminated())
        m_peer->RunModalLoop();
    m_inModalDisplay = false;
    // A quit request ends every loop at once; the display then ends as if
    // it had been cancelled.
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    // The peer ends the display only once the final result is fixed.
    m_peer->EndModal();
    return m_modalResult;
}

void TForm::SetModalResult(int result)
{
    // mrNone is stored as well, but only a non-zero result during a modal display ends the loop.
    m_modalResult = result;
    // The loop ends once the message that set the result has been handled,
    // before it takes another one.
    if (result != mrNone && m_inModalDisplay && m_peer)
        m_peer->ExitModalLoop();
}

void TForm::Close()
{
    // For a modal window, closing only sets the cancel result, which ends its loop.
    if (m_inModalDisplay) {
        SetModalResult(mrCancel);
        return;
    }
    // A window the modal display blocks takes no close request, whatever
    // the window system lets through to it.
    if (Application && Application->ModalForm())
        return;
    // A window without a peer, and not the main window, is left as it is.
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else if (m_peer)
        m_peer->Hide();
}
