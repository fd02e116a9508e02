// HTTPS with verification on, the interop namespace an SMI-S client starts from, and what the
// server refuses: clients and certificates it cannot trust, and passwords over plain HTTP.
#include "IntegrationTest.h"
#include "TestCertificates.h"

#include <Pegasus/Common/SSLContext.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace ksv::integration {
namespace {

struct Certificates {
    std::string directory;
    CertificateFiles server, stranger, user, expired;
};

class HttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = ::testing::TempDir() + "ksv-https-XXXXXX";
        _certificates.directory = mkdtemp(pattern.data());
        const std::string& directory = _certificates.directory;
        _certificates = {directory, makeCertificate(directory, "server"),
                         makeCertificate(directory, "stranger"), makeCertificate(directory, "user"),
                         makeCertificate(directory, "expired", -7200, -3600)};
        ServerOptions options;
        options.arrayModel = KSV_SOURCE_DIR "/tests/integration/arrays/integration.json";
        options.arguments = {"--enable-https=true",
                             "--https-port=0",
                             "--ssl-certificate=" + _certificates.server.certificate,
                             "--ssl-key=" + _certificates.server.key,
                             "--ssl-client-certificate=admin=" + _certificates.user.certificate,
                             "--ssl-client-certificate=admin=" + _certificates.expired.certificate,
                             "--refuse-basic-over-http=true"};
        _server = std::make_unique<ServerProcess>(options);
    }
    static void TearDownTestSuite() {
        EXPECT_EQ(_server->stop(), 0) << _server->output();
        _server.reset();
        std::filesystem::remove_all(_certificates.directory);
    }

    static std::unique_ptr<CIMClient> secureClient(const SSLContext& context,
                                                   const std::string& user = "admin",
                                                   const std::string& password = "admin-pw") {
        auto client = std::make_unique<CIMClient>();
        client->connect("127.0.0.1", _server->httpsPort(), context, user.c_str(), password.c_str());
        return client;
    }
    static SSLContext trusting(const std::string& trustStore,
                               const CertificateFiles* own = nullptr) {
        return SSLContext(trustStore.c_str(), own ? own->certificate.c_str() : "",
                          own ? own->key.c_str() : "", nullptr, "");
    }

    static Certificates _certificates;
    static std::unique_ptr<ServerProcess> _server;
};

Certificates HttpsTest::_certificates;
std::unique_ptr<ServerProcess> HttpsTest::_server;

CIMObjectPath onlyOne(const Array<CIMObjectPath>& paths) {
    EXPECT_EQ(paths.size(), 1u);
    return paths.size() == 1 ? paths[0] : CIMObjectPath();
}

String property(const CIMInstance& instance, const char* name) {
    return instance.getProperty(instance.findProperty(name)).getValue().toString();
}

// From nothing but the URL and the interop namespace (or its short name) to every disk.
TEST_F(HttpsTest, DiscoveryStartsFromTheInteropNamespace) {
    auto client = secureClient(trusting(_certificates.server.certificate));
    const Uint32 disks = client->enumerateInstanceNames(KSV_NAMESPACE, "KSV_DiskDrive").size();
    ASSERT_GT(disks, 0u);
    for (const char* interop : {"root/interop", "interop"}) {
        SCOPED_TRACE(interop);
        CIMObjectPath lite;
        Array<CIMInstance> profiles = client->enumerateInstances(interop, "CIM_RegisteredProfile");
        for (Uint32 i = 0; i < profiles.size(); ++i) {
            if (property(profiles[i], "RegisteredName") == "Disk Drive Lite" &&
                property(profiles[i], "RegisteredOrganization") == "11")
                lite = profiles[i].getPath();
        }
        CIMObjectPath array =
            onlyOne(client->associatorNames(interop, lite, "CIM_ReferencedProfile"));
        CIMObjectPath system =
            onlyOne(client->associatorNames(interop, array, "CIM_ElementConformsToProfile"));
        EXPECT_EQ(system.getClassName(), CIMName("KSV_StorageSystem"));
        EXPECT_EQ(client->associatorNames(system.getNameSpace(), system, "KSV_SystemDisk").size(),
                  disks);
        EXPECT_EQ(client->enumerateInstanceNames(interop, "CIM_ObjectManager").size(), 1u);
        EXPECT_GE(client->enumerateInstanceNames(interop, "CIM_Namespace").size(), 4u);
    }
    if (wbemcliInstalled()) {
        CommandResult listed = ksv::test::wbemcli(
            "ein -cacert " + _certificates.server.certificate +
            " 'https://admin:admin-pw@127.0.0.1:" + std::to_string(_server->httpsPort()) +
            "/root/interop:CIM_RegisteredProfile'");
        EXPECT_EQ(listed.results().size(), 2u) << listed.output;
    }
    // A certificate mapped to a user stands in for the password.
    EXPECT_EQ(cimErrorOf([] {
                  secureClient(trusting(_certificates.server.certificate, &_certificates.user), "",
                               "")
                      ->enumerateInstanceNames(KSV_NAMESPACE, "KSV_DiskDrive");
              }),
              "no exception");
}

std::string outcomeOf(const std::function<void()>& attempt) {
    try {
        attempt();
    } catch (const CIMClientHTTPErrorException& error) {
        return "HTTP " + std::to_string(error.getCode());
    } catch (const CannotConnectException&) {
        return "cannot connect";
    } catch (const Exception& error) {
        return "client error: " + text(error.getMessage());
    }
    return "served";
}

// What the server got back from a handshake of garbage: empty when it just closed.
std::string answerToGarbage(std::uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const std::string garbage(300, '\x16');
    char reply[64];
    ssize_t sent = write(fd, garbage.data(), garbage.size());
    ssize_t length = sent > 0 ? read(fd, reply, sizeof reply) : -1;
    close(fd);
    return length > 0 && reply[0] == '\x15' ? "TLS alert" : length == 0 ? "closed" : "other";
}

TEST_F(HttpsTest, RefusesWhatItCannotTrustAndKeepsServing) {
    const std::string& serverCertificate = _certificates.server.certificate;
    const struct {
        const char* what;
        std::function<void()> attempt;
        std::string expected;
    } cases[] = {
        {"plain HTTP to the TLS port",
         [] {
             CIMClient client;
             client.connect("127.0.0.1", _server->httpsPort(), "admin", "admin-pw");
             client.enumerateInstanceNames(KSV_NAMESPACE, "KSV_DiskDrive");
         },
         "cannot connect"},
        {"server certificate not in the trust store",
         [] { secureClient(trusting(_certificates.stranger.certificate)); }, "cannot connect"},
        {"client certificate of no user",
         [&] {
             secureClient(trusting(serverCertificate, &_certificates.stranger), "", "")
                 ->enumerateInstanceNames(KSV_NAMESPACE, "KSV_DiskDrive");
         },
         "HTTP 401"},
        {"expired client certificate",
         [&] {
             secureClient(trusting(serverCertificate, &_certificates.expired), "", "")
                 ->enumerateInstanceNames(KSV_NAMESPACE, "KSV_DiskDrive");
         },
         "HTTP 401"},
        {"password over plain HTTP",
         [] {
             _server->client("admin", "admin-pw")
                 ->enumerateInstanceNames(KSV_NAMESPACE, "KSV_DiskDrive");
         },
         "HTTP 403"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(outcomeOf(entry.attempt), entry.expected) << entry.what;
        EXPECT_NE(answerToGarbage(_server->httpsPort()), "other");
        EXPECT_EQ(outcomeOf([&] {
                      secureClient(trusting(serverCertificate))
                          ->enumerateInstanceNames(KSV_NAMESPACE, "KSV_DiskDrive");
                  }),
                  "served")
            << "after " << entry.what;
    }
    const std::string log = _server->output();
    EXPECT_EQ(log.find("PRIVATE KEY"), std::string::npos);
    EXPECT_EQ(log.find("admin-pw"), std::string::npos);
}

} // namespace
} // namespace ksv::integration
