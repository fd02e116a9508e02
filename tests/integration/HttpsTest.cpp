// HTTPS with verification on, the interop namespace an SMI-S client starts from, and what the
// server refuses: clients and certificates it cannot trust, and passwords over plain HTTP.
#include "IntegrationTest.h"
#include "RawHttp.h"
#include "TestCertificates.h"

#include <Pegasus/Common/SSLContext.h>

namespace ksv::test {
namespace {

struct Certificates {
    CertificateFiles server, stranger, user, expired, auditor;
};

class HttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string& directory = _directory.path();
        _certificates = {makeCertificate(directory, "server"),
                         makeCertificate(directory, "stranger"), makeCertificate(directory, "user"),
                         makeCertificate(directory, "expired", -7200, -3600),
                         makeCertificate(directory, "auditor")};
        ServerOptions options;
        options.arrayModel = KSV_SOURCE_DIR "/tests/integration/arrays/integration.json";
        options.arguments = {"--enable-https=true",
                             "--https-port=0",
                             "--ssl-certificate=" + _certificates.server.certificate,
                             "--ssl-key=" + _certificates.server.key,
                             "--ssl-client-certificate=admin=" + _certificates.user.certificate,
                             "--ssl-client-certificate=admin=" + _certificates.expired.certificate,
                             "--ssl-client-certificate=auditor=" +
                                 _certificates.auditor.certificate,
                             "--refuse-basic-over-http=true"};
        options.logLevel = 3;
        _server = std::make_unique<ServerProcess>(options);
    }
    static void TearDownTestSuite() {
        EXPECT_EQ(_server->stop(), 0) << _server->output();
        _server.reset();
    }

    // Over HTTPS when `trust` is given, trusting its certificate and presenting `own`.
    static std::unique_ptr<CIMClient> connect(const CertificateFiles* trust,
                                              const CertificateFiles* own = nullptr,
                                              const char* user = "admin",
                                              const char* password = "admin-pw") {
        auto client = std::make_unique<CIMClient>();
        if (trust == nullptr)
            client->connect("127.0.0.1", _server->port(), user, password);
        else
            client->connect("127.0.0.1", _server->httpsPort(),
                            SSLContext(trust->certificate.c_str(),
                                       own ? own->certificate.c_str() : "",
                                       own ? own->key.c_str() : "", nullptr, ""),
                            user, password);
        return client;
    }

    static TemporaryDirectory _directory;
    static Certificates _certificates;
    static std::unique_ptr<ServerProcess> _server;
};

TemporaryDirectory HttpsTest::_directory;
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
    auto client = connect(&_certificates.server);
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
        CommandResult listed =
            wbemcli("ein -cacert " + _certificates.server.certificate +
                    " 'https://admin:admin-pw@127.0.0.1:" + std::to_string(_server->httpsPort()) +
                    "/root/interop:CIM_RegisteredProfile'");
        EXPECT_EQ(listed.results().size(), 2u) << listed.output;
    }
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

TEST_F(HttpsTest, RefusesWhatItCannotTrustAndKeepsServing) {
    const Certificates& c = _certificates;
    const struct {
        const char* what;
        const CertificateFiles* trust;
        const CertificateFiles* own;
        const char* user;
        const char* password;
        std::string expected;
    } cases[] = {
        {"password over plain HTTP", nullptr, nullptr, "admin", "admin-pw", "HTTP 403"},
        {"server certificate not in the trust store", &c.stranger, nullptr, "admin", "admin-pw",
         "cannot connect"},
        {"client certificate of no user", &c.server, &c.stranger, "", "", "HTTP 401"},
        {"expired client certificate", &c.server, &c.expired, "", "", "HTTP 401"},
        {"client certificate of a user", &c.server, &c.user, "", "", "served"},
        {"client certificate of a user the array refuses", &c.server, &c.auditor, "", "",
         "client error: CIM_ERR_ACCESS_DENIED: Insufficient privilege for the user"},
    };
    auto listDisks = [](const std::function<std::unique_ptr<CIMClient>()>& open) {
        return outcomeOf([&] { open()->enumerateInstanceNames(KSV_NAMESPACE, "KSV_DiskDrive"); });
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(
            listDisks([&] { return connect(entry.trust, entry.own, entry.user, entry.password); }),
            entry.expected)
            << entry.what;
    }
    // Plain HTTP on the TLS port, and a handshake of garbage: closed, and the server goes on.
    const std::uint16_t tlsPort = _server->httpsPort();
    EXPECT_EQ(listDisks([tlsPort] {
                  auto client = std::make_unique<CIMClient>();
                  client->connect("127.0.0.1", tlsPort, "admin", "admin-pw");
                  return client;
              }),
              "cannot connect");
    try {
        exchange(tlsPort, std::string(300, '\x16'), std::chrono::seconds(5));
        ADD_FAILURE() << "an HTTP answer to a handshake of garbage";
    } catch (const std::runtime_error& closed) {
        EXPECT_NE(std::string(closed.what()), "no complete response in time");
    }
    EXPECT_EQ(listDisks([] { return connect(&_certificates.server); }), "served");
    const std::string log = _server->output();
    EXPECT_EQ(log.find("PRIVATE KEY"), std::string::npos);
    EXPECT_EQ(log.find("admin-pw"), std::string::npos);
    EXPECT_NE(log.find("access denied: user \"auditor\" from 127.0.0.1"), std::string::npos) << log;
}

} // namespace
} // namespace ksv::test
