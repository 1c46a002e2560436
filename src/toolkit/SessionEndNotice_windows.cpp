#include "SessionEndNotice.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace {

// WM_ENDSESSION with a true wParam: the session really ends. Windows ends
// the process soon after the message has been answered, so the loops are
// asked to stop at once.
class EndSessionFilter : public QObject, public QAbstractNativeEventFilter {
public:
    explicit EndSessionFilter(std::function<void()>& onEnd) : m_onEnd(onEnd)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~EndSessionFilter() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_ENDSESSION || !msg->wParam)
            return false;
        m_onEnd();
        if (result)
            *result = 0;
        return true;
    }

private:
    std::function<void()>& m_onEnd;
};

} // namespace

SessionEndNotice::SessionEndNotice(std::function<void()> onEnd) : m_onEnd(std::move(onEnd))
{
    m_listener = std::make_unique<EndSessionFilter>(m_onEnd);
}

SessionEndNotice::~SessionEndNotice() = default;
