#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A small HTTP server on 127.0.0.1 at a port the system chooses, serving one scripted reply to
// every request, on a thread of its own from construction to destruction. It can also accept
// a connection and hold it unanswered until released, like a server that hangs.
class LocalHttpServer
{
public:
    struct Reply
    {
        int status = 200;
        std::string body;
        // False: read the request and answer nothing until Release (or the server stops).
        bool answer = true;
    };

    explicit LocalHttpServer(Reply reply);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port; }
    // "http://127.0.0.1:PORT" + path.
    std::string Url(const std::string& path = "/zorvex/versioncheck.php") const;
    // How many requests arrived.
    int Requests() const { return requests; }
    // Lets held connections be answered with the reply.
    void Release();

    // An address of the loopback interface on which nothing listens: connections are refused.
    static std::string RefusingUrl();

private:
    void Serve();
    void Answer(int connection);

    Reply reply;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requests{0};
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    std::thread thread;
};
