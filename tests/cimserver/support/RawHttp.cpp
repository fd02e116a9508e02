#include "RawHttp.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ksv::test {

namespace {

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void addField(std::map<std::string, std::string>& fields, const std::string& line) {
    std::string::size_type colon = line.find(':');
    if (colon == std::string::npos)
        throw std::runtime_error("malformed header line: " + line);
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    fields[lowerCase(line.substr(0, colon))] = value;
}

} // namespace

std::string HttpResponse::header(const std::string& lowerCaseName) const {
    auto found = headers.find(lowerCaseName);
    return found == headers.end() ? std::string() : found->second;
}

RawConnection RawConnection::toPort(std::uint16_t port, int receiveBufferBytes) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (receiveBufferBytes > 0)
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("cannot connect to the test server");
    }
    return RawConnection(fd);
}

RawConnection RawConnection::toSocket(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("cannot connect to " + path);
    }
    return RawConnection(fd);
}

RawConnection::RawConnection(RawConnection&& other) noexcept
    : _fd(other._fd), _pending(std::move(other._pending)) {
    other._fd = -1;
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

void RawConnection::fill(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{_fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
        throw std::runtime_error("no complete response in time");
    char buffer[16384];
    ssize_t received = recv(_fd, buffer, sizeof buffer, 0);
    if (received <= 0)
        throw std::runtime_error("the server closed the connection");
    _pending.append(buffer, static_cast<std::size_t>(received));
}

std::string RawConnection::line(std::chrono::steady_clock::time_point deadline) {
    std::string::size_type end;
    while ((end = _pending.find("\r\n")) == std::string::npos)
        fill(deadline);
    std::string text = _pending.substr(0, end);
    _pending.erase(0, end + 2);
    return text;
}

std::string RawConnection::bytes(std::size_t count,
                                 std::chrono::steady_clock::time_point deadline) {
    while (_pending.size() < count)
        fill(deadline);
    std::string text = _pending.substr(0, count);
    _pending.erase(0, count);
    return text;
}

HttpResponse RawConnection::receive(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    HttpResponse response;
    std::string status = line(deadline);
    response.status = static_cast<unsigned>(std::stoul(status.substr(status.find(' ') + 1)));
    for (std::string field = line(deadline); !field.empty(); field = line(deadline))
        addField(response.headers, field);
    response.chunked = lowerCase(response.header("transfer-encoding")) == "chunked";
    if (!response.chunked) {
        std::string length = response.header("content-length");
        response.body = bytes(length.empty() ? 0 : std::stoul(length), deadline);
        return response;
    }
    for (std::size_t size = std::stoul(line(deadline), nullptr, 16); size > 0;
         size = std::stoul(line(deadline), nullptr, 16)) {
        response.body += bytes(size, deadline);
        line(deadline);
    }
    for (std::string field = line(deadline); !field.empty(); field = line(deadline))
        addField(response.trailers, field);
    return response;
}

bool RawConnection::closedByServer(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    try {
        for (;;)
            fill(deadline);
    } catch (const std::runtime_error& error) {
        return std::string(error.what()) == "the server closed the connection";
    }
}

std::string cimPost(std::string_view body, std::string_view cimMethod, std::string_view cimObject,
                    std::string_view extraHeaders) {
    std::string request = "POST /cimom HTTP/1.1\r\nHost: localhost\r\n"
                          "Content-Type: application/xml; charset=\"utf-8\"\r\n"
                          "Authorization: Basic YWRtaW46YWRtaW4tcHc=\r\n"
                          "CIMOperation: MethodCall\r\n";
    request += "CIMMethod: " + std::string(cimMethod) + "\r\n";
    request += "CIMObject: " + std::string(cimObject) + "\r\n";
    request += std::string(extraHeaders);
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    request += body;
    return request;
}

} // namespace ksv::test
