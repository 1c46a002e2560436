#pragma once
// A static file server of the test's own on 127.0.0.1, at a port the
// system picks, as any static host serves the page: files under one root,
// nothing else, no special headers. It keeps a record of every request.
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ServedRequest {
    std::string method;
    std::string path; // as asked, query included
    int status;
};

class StaticServer {
public:
    explicit StaticServer(std::filesystem::path root);
    ~StaticServer();
    StaticServer(const StaticServer&) = delete;
    StaticServer& operator=(const StaticServer&) = delete;

    // http://127.0.0.1:<port>/
    std::string Origin() const;
    std::vector<ServedRequest> Served() const;

private:
    void Accept();
    void Answer(int connection);

    std::filesystem::path m_root;
    int m_listener = -1;
    int m_port = 0;
    int m_stop[2] = {-1, -1};
    mutable std::mutex m_mutex;
    std::vector<ServedRequest> m_served;
    std::vector<int> m_open;
    std::vector<std::thread> m_answering;
    std::thread m_accepting;
};
