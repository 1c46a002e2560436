/*
 * Runs the pipe client. A reader thread splits the incoming bytes at each NUL and files each
 * message under m_mutex: replies that carry an id go into m_answers, and everything else is
 * appended to m_events with its arrival time. Call writes a compact NUL-ended command under its
 * own m_writing lock, then sleeps on m_arrived until its id is answered, the pipe closes, or the
 * limit passes. m_arrived is notified for every message and once more at closure, which wakes both
 * Call and WaitForEvent.
 */
#include "dev_tools.h"

#include <QJsonDocument>
#include <cerrno>
#include <stdexcept>
#include <unistd.h>

// m_reader is declared last, so the thread starts only after every other member is initialised.
DevTools::DevTools(int input, int output) : m_input(input), m_output(output), m_reader([this] { Read(); }) {}

// Closing m_output comes first because the reader thread stays blocked in read until the browser
// lets go of its end. m_input is closed only after the join, so the thread never reads a closed
// descriptor.
DevTools::~DevTools()
{
    ::close(m_output); // the browser sees the end of its commands and quits
    m_reader.join();   // its side of our input closes when it has gone
    ::close(m_input);
}

void DevTools::Read()
{
    std::string pending;
    char buffer[65536];
    for (;;) {
        // An interrupted read is retried; end of input or any other error stops the loop and marks
        // the pipe closed.
        const ssize_t got = ::read(m_input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // A message may span several reads, or one read may hold several messages. Whatever
        // follows the last NUL waits in pending for the next read.
        pending.append(buffer, size_t(got));
        size_t end;
        while ((end = pending.find('\0')) != std::string::npos) {
            QJsonParseError error{};
            const QJsonDocument document =
                QJsonDocument::fromJson(QByteArray(pending.data(), qsizetype(end)), &error);
            pending.erase(0, end + 1);
            if (!document.isObject())
                continue; // not a message of the protocol; nothing waits for it
            const QJsonObject message = document.object();
            std::lock_guard lock(m_mutex);
            // Events are only ever appended, never removed, so Events and WaitForEvent see
            // everything since the start.
            if (message.contains("id"))
                m_answers[message["id"].toInt()] = message;
            else
                m_events.push_back({message["method"].toString().toStdString(),
                                    message["sessionId"].toString().toStdString(),
                                    message["params"].toObject(), std::chrono::steady_clock::now()});
            m_arrived.notify_all();
        }
    }
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_arrived.notify_all();
}

QJsonObject DevTools::Call(const std::string& method, const QJsonObject& params, const std::string& sessionId,
                           std::chrono::milliseconds limit)
{
    int id;
    {
        std::lock_guard lock(m_mutex);
        // Ids are taken under the lock, so concurrent callers never share one; the first is 1.
        id = m_nextId++;
    }
    QJsonObject command{{"id", id}, {"method", QString::fromStdString(method)}, {"params", params}};
    if (!sessionId.empty())
        command["sessionId"] = QString::fromStdString(sessionId);
    QByteArray bytes = QJsonDocument(command).toJson(QJsonDocument::Compact);
    bytes.append('\0');
    {
        // A separate mutex keeps each command's bytes together on the pipe without holding
        // m_mutex, so the reader thread can keep filing messages during a long write.
        std::lock_guard lock(m_writing);
        for (qsizetype written = 0; written < bytes.size();) {
            const ssize_t put = ::write(m_output, bytes.constData() + written, size_t(bytes.size() - written));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                throw std::runtime_error("the browser's pipe is closed: " + method);
            written += put;
        }
    }
    std::unique_lock lock(m_mutex);
    // Closure also ends the wait early; the check below tells a closed pipe from a real answer.
    if (!m_arrived.wait_for(lock, limit, [&] { return m_closed || m_answers.count(id); }))
        throw std::runtime_error("no answer to " + method + " within " + std::to_string(limit.count()) + " ms");
    if (!m_answers.count(id))
        throw std::runtime_error("the browser went away before answering " + method);
    // The answer is copied out and then erased, so m_answers holds only replies not yet claimed.
    const QJsonObject answer = m_answers[id];
    m_answers.erase(id);
    if (answer.contains("error"))
        throw std::runtime_error(method + ": " + answer["error"].toObject()["message"].toString().toStdString());
    return answer["result"].toObject();
}

std::vector<DevToolsEvent> DevTools::Events(const std::string& method) const
{
    std::lock_guard lock(m_mutex);
    std::vector<DevToolsEvent> found;
    for (const auto& event : m_events)
        if (event.method == method)
            found.push_back(event);
    return found;
}

bool DevTools::WaitForEvent(const std::string& method, const std::function<bool(const DevToolsEvent&)>& matches,
                            std::chrono::milliseconds limit)
{
    // Scans all events since the start, so an event that came before the call also counts. It runs
    // only while m_mutex is held.
    const auto found = [&] {
        for (const auto& event : m_events)
            if (event.method == method && matches(event))
                return true;
        return false;
    };
    std::unique_lock lock(m_mutex);
    m_arrived.wait_for(lock, limit, [&] { return m_closed || found(); });
    // Checked again after the wait, so a timeout or a closed pipe without a match returns false.
    return found();
}
