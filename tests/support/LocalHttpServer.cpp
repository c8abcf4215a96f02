/*
 * Answers HTTP requests on the loopback interface from one background thread, one connection at a
 * time. The constructor binds and listens before it starts the thread, so a client can connect as
 * soon as the constructor returns. Serve accepts a connection, lets Answer read the request and
 * send the scripted reply, then closes it. The test thread steers this through the atomic
 * `stopping` flag and through `isReleased`, which the mutex guards.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// A socket bound to 127.0.0.1 at a free port, which `port` receives.
int BindLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back which one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(fd);
        throw std::runtime_error("cannot bind to 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool Readable(int fd, int milliseconds)
{
    pollfd entry{fd, POLLIN, 0};
    return poll(&entry, 1, milliseconds) > 0;
}

const char* Reason(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

std::string UrlOf(int port, const std::string& path)
{
    return "http://127.0.0.1:" + std::to_string(port) + path;
}
} // namespace

LocalHttpServer::LocalHttpServer(Reply scripted) : reply(std::move(scripted))
{
    listener = BindLoopback(port);
    if (listen(listener, 8) != 0)
        throw std::runtime_error("cannot listen");
    thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // The order matters: a held Answer woken by Release must already see `stopping`, so that it
    // returns without replying. The listener is closed after the join because Serve uses it until
    // then.
    stopping = true;
    Release();
    thread.join();
    close(listener);
}

std::string LocalHttpServer::Url(const std::string& path) const
{
    return UrlOf(port, path);
}

void LocalHttpServer::Release()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Never reset, so after one Release later connections are answered without being held.
        isReleased = true;
    }
    released.notify_all();
}

std::string LocalHttpServer::RefusingUrl()
{
    // A socket bound but never listening, kept open until the process ends: no other program
    // can take the port, and connecting to it is refused.
    static const int port = []
    {
        int chosen = 0;
        BindLoopback(chosen);
        return chosen;
    }();
    return UrlOf(port, "/zorvex/versioncheck.php");
}

void LocalHttpServer::Serve()
{
    while (!stopping)
    {
        // The short timeout lets the loop notice `stopping` within about 20 ms when no client
        // connects.
        if (!Readable(listener, 20))
            continue;
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        // Counted before the request is read, so a held connection, or one that the client drops,
        // counts too.
        ++requests;
        Answer(connection);
        close(connection);
    }
}

void LocalHttpServer::Answer(int connection)
{
    std::string request;
    char buffer[1024];
    // Reads up to the blank line that ends the headers. A client silent for two seconds ends the
    // loop as well, and still gets the reply.
    while (request.find("\r\n\r\n") == std::string::npos && Readable(connection, 2000))
    {
        const ssize_t got = read(connection, buffer, sizeof(buffer));
        if (got <= 0)
            return;
        request.append(buffer, static_cast<size_t>(got));
    }
    if (!reply.answer)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate covers a Release that came before this wait, as well as spurious wake-ups.
        released.wait(lock, [this] { return isReleased; });
        if (stopping)
            return;
    }
    const std::string head =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(reply.body.size()) +
        "\r\nConnection: close\r\n\r\n";
    const std::string all = head + reply.body;
    size_t sent = 0;
    while (sent < all.size())
    {
        // send may take part of the data, hence the loop. MSG_NOSIGNAL turns a client's early
        // close into an error return; SIGPIPE would end the whole test process.
        const ssize_t wrote = send(connection, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0)
            return;
        sent += static_cast<size_t>(wrote);
    }
}
