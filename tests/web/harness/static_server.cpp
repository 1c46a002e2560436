#include "static_server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string ContentType(const std::filesystem::path& file)
{
    // Extensions match exactly, case included; any other goes out as application/octet-stream.
    static const std::map<std::string, std::string> types{
        {".html", "text/html; charset=utf-8"}, {".js", "text/javascript"}, {".css", "text/css"},
        {".wasm", "application/wasm"}, {".ico", "image/x-icon"}, {".png", "image/png"},
        {".jpg", "image/jpeg"}, {".json", "application/json"}, {".svg", "image/svg+xml"}};
    const auto type = types.find(file.extension().string());
    return type == types.end() ? "application/octet-stream" : type->second;
}

void SendAll(int connection, const std::string& bytes)
{
    for (size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a send on a connection the browser closed into an error rather than
        // SIGPIPE; on an error, or nothing sent, the rest is dropped.
        const ssize_t put = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        sent += size_t(put);
    }
}

} // namespace

StaticServer::StaticServer(std::filesystem::path root) : m_root(std::filesystem::weakly_canonical(root))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port, left 0 by the zero initialisation, is picked by the system and read back with
    // getsockname.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 64) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || ::pipe2(m_stop, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    m_accepting = std::thread([this] { Accept(); });
}

// Closing the pipe's write end wakes Accept's poll; Accept is joined before the connection
// threads, so no thread is added to m_answering after that.
StaticServer::~StaticServer()
{
    ::close(m_stop[1]);
    m_accepting.join();
    {
        std::lock_guard lock(m_mutex);
        for (int connection : m_open)
            ::shutdown(connection, SHUT_RDWR); // a browser's idle connection ends now
    }
    for (auto& answering : m_answering)
        answering.join();
    ::close(m_stop[0]);
    ::close(m_listener);
}

std::string StaticServer::Origin() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

std::vector<ServedRequest> StaticServer::Served() const
{
    std::lock_guard lock(m_mutex);
    return m_served;
}

void StaticServer::Accept()
{
    for (;;) {
        // Once the write end is closed the read end reports a hang-up, and any revents on it stops
        // the loop.
        pollfd waiting[2] = {{m_listener, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        if (::poll(waiting, 2, -1) < 0 && errno != EINTR)
            return;
        if (waiting[1].revents)
            return;
        if (!(waiting[0].revents & POLLIN))
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::lock_guard lock(m_mutex);
        m_open.push_back(connection);
        m_answering.emplace_back([this, connection] { Answer(connection); });
    }
}

void StaticServer::Answer(int connection)
{
    // One request a connection: the answer says it closes after it.
    std::string request;
    char buffer[4096];
    // Reads until the blank line ending the headers, 64 KiB, ten seconds with no data, or the peer
    // closing; a body is not read.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 10000) <= 0)
            break;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, size_t(got));
    }
    // "GET /app/?v=2 HTTP/1.1" gives the path /app/, then root/app/index.html, while the record
    // keeps /app/?v=2.
    std::istringstream line(request.substr(0, request.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    // With no request line the connection closes with no answer and no record.
    if (!method.empty()) {
        std::string path = target.substr(0, target.find_first_of("?#"));
        if (path.empty() || path.back() == '/')
            path += "index.html";
        const std::filesystem::path file = (m_root / path.substr(1)).lexically_normal();
        // Inside when the root's path components are a prefix of the normalised file path and the
        // asked path has no "..".
        const auto [rootEnd, fileAt] = std::mismatch(m_root.begin(), m_root.end(), file.begin(), file.end());
        const bool inside = rootEnd == m_root.end() && path.find("..") == std::string::npos;
        std::ifstream stream;
        if (inside && std::filesystem::is_regular_file(file))
            stream.open(file, std::ios::binary);
        const int status = method != "GET" && method != "HEAD" ? 405 : stream ? 200 : 404;
        std::string body;
        if (status == 200)
            body.assign(std::istreambuf_iterator<char>(stream), {});
        std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not found")
                         + "\r\nContent-Type: " + (status == 200 ? ContentType(file) : "text/plain")
                         + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        // HEAD gets the same head, Content-Length included, with no body.
        SendAll(connection, method == "HEAD" ? head : head + body);
        std::lock_guard lock(m_mutex);
        m_served.push_back({method, target, status});
    }
    // The lock is held until the socket is closed, so the destructor's shutdown never meets a
    // closed connection.
    std::lock_guard lock(m_mutex);
    m_open.erase(std::find(m_open.begin(), m_open.end(), connection));
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
}
