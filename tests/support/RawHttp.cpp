#include "RawHttp.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace ksv::test {

namespace {

constexpr const char kClosed[] = "the server closed the connection";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Adds "Name: value" lines to `fields` until the empty line that ends them.
template <typename NextLine>
void readFields(std::map<std::string, std::string>& fields, NextLine nextLine) {
    for (std::string line = nextLine(); !line.empty(); line = nextLine()) {
        std::string::size_type colon = line.find(':');
        if (colon == std::string::npos)
            throw std::runtime_error("malformed header line: " + line);
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        fields[lowerCase(line.substr(0, colon))] = value;
    }
}

} // namespace

std::string HttpResponse::header(const std::string& lowerCaseName) const {
    auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

RawConnection RawConnection::toPort(std::uint16_t port) {
    RawConnection connection(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(connection._fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot connect to the test server");
    return connection;
}

RawConnection::~RawConnection() {
    if (_fd >= 0)
        close(_fd);
}

void RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t sent = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            throw std::runtime_error("the server stopped reading");
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void RawConnection::closeSending() {
    shutdown(_fd, SHUT_WR);
}

std::string RawConnection::take(std::size_t count, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        std::string::size_type end = count > 0 ? count : _pending.find("\r\n");
        if (end != std::string::npos && end <= _pending.size()) {
            std::string text = _pending.substr(0, end);
            _pending.erase(0, count > 0 ? end : end + 2);
            return text;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{_fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            throw std::runtime_error("no complete response in time");
        char buffer[16384];
        ssize_t received = recv(_fd, buffer, sizeof buffer, 0);
        if (received <= 0)
            throw std::runtime_error(kClosed);
        _pending.append(buffer, static_cast<std::size_t>(received));
    }
}

HttpResponse RawConnection::receive(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto line = [&] { return take(0, deadline); };
    HttpResponse response;
    std::string status = line();
    response.status = static_cast<unsigned>(std::stoul(status.substr(status.find(' ') + 1)));
    readFields(response.headers, line);
    response.chunked = lowerCase(response.header("transfer-encoding")) == "chunked";
    if (!response.chunked) {
        std::string length = response.header("content-length");
        if (!length.empty() && std::stoul(length) > 0)
            response.body = take(std::stoul(length), deadline);
        return response;
    }
    for (std::size_t size = std::stoul(line(), nullptr, 16); size > 0;
         size = std::stoul(line(), nullptr, 16)) {
        response.body += take(size, deadline);
        line();
    }
    readFields(response.trailers, line);
    return response;
}

bool RawConnection::closedByServer(std::chrono::milliseconds timeout) {
    try {
        take(std::string::npos, std::chrono::steady_clock::now() + timeout);
    } catch (const std::runtime_error& error) {
        return _pending.empty() && std::string(error.what()) == kClosed;
    }
    return false;
}

HttpResponse exchange(std::uint16_t port, std::string_view request,
                      std::chrono::milliseconds timeout) {
    RawConnection connection = RawConnection::toPort(port);
    connection.send(request);
    return connection.receive(timeout);
}

std::string cimPost(std::string_view body, std::string_view cimMethod) {
    return "POST /cimom HTTP/1.1\r\nHost: localhost\r\n"
           "Content-Type: application/xml; charset=\"utf-8\"\r\n"
           "Authorization: Basic YWRtaW46YWRtaW4tcHc=\r\n"
           "CIMOperation: MethodCall\r\nCIMMethod: " +
           std::string(cimMethod) +
           "\r\nCIMObject: root%2Fksv\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + std::string(body);
}

} // namespace ksv::test
