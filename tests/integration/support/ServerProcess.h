// The built ksv-cimserver as a child process: on an ephemeral loopback port and a Unix socket
// in a fresh temporary directory, over an array model, optionally under an address-space
// limit. Every wait is bounded; the destructor stops the server with SIGTERM.
#ifndef KSV_TESTS_INTEGRATION_SERVERPROCESS_H
#define KSV_TESTS_INTEGRATION_SERVERPROCESS_H

#include <Pegasus/Client/CIMClient.h>

#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ksv::integration {

struct ServerOptions {
    std::string arrayModel;
    // The soft and hard RLIMIT_AS of the server process, in bytes. The server's allocator then
    // runs with one arena and no thread of its own, so that the limit measures what the server
    // uses rather than the address space that arenas and threads reserve.
    std::optional<rlim_t> addressSpaceLimit;
    unsigned threads = 4;
    // More options of the server, "--name=value".
    std::vector<std::string> arguments;
    // 2 errors; 3 also the warnings, such as access denials.
    unsigned logLevel = 2;
};

class ServerProcess {
public:
    // Throws std::runtime_error, with the server's output, when it is not ready in time.
    explicit ServerProcess(const ServerOptions& options);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    std::uint16_t port() const { return _port; }
    // 0 unless the arguments turn HTTPS on.
    std::uint16_t httpsPort() const { return _httpsPort; }
    pid_t pid() const { return _pid; }
    const std::string& socketPath() const { return _socketPath; }
    const std::string& directory() const { return _directory; }

    // "http://user:password@127.0.0.1:port"
    std::string url(const std::string& user, const std::string& password) const;
    // A client connected over TCP with Basic authentication.
    std::unique_ptr<Pegasus::CIMClient> client(const std::string& user,
                                               const std::string& password) const;

    // Whether the process still runs.
    bool running();
    // Sends SIGTERM unless the server has exited, and waits for the exit: the exit status as
    // waitpid reports it, or -1 when the server had to be killed.
    int stop();
    // What the server wrote to its standard output and error so far.
    std::string output() const;

private:
    void start(const ServerOptions& options);
    void waitUntilReady();

    std::string _directory;
    std::string _socketPath;
    std::string _outputPath;
    pid_t _pid = -1;
    int _exitStatus = 0;
    std::uint16_t _port = 0;
    std::uint16_t _httpsPort = 0;
};

// A file in the temporary directory holding the text, removed with this object.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& content);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

} // namespace ksv::integration

#endif
