// Requests that cannot be served are answered with errors, and the server goes on serving.
#include "IntegrationTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace ksv::integration {
namespace {

// The first line of the server's answer to raw bytes sent over a fresh TCP connection.
std::string statusLineFor(std::uint16_t port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const timeval timeout = {10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
            static_cast<ssize_t>(request.size())) {
        char buffer[512];
        const ssize_t count = recv(fd, buffer, sizeof buffer, 0);
        answer.assign(buffer, count > 0 ? static_cast<size_t>(count) : 0);
    }
    close(fd);
    return answer.substr(0, answer.find("\r\n"));
}

std::string post(std::uint16_t port, const std::string& body) {
    return statusLineFor(port, "POST /cimom HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                               "Authorization: Basic YWRtaW46YWRtaW4tcHc=\r\n"
                               "Content-Type: application/xml; charset=\"utf-8\"\r\n"
                               "CIMOperation: MethodCall\r\nCIMMethod: EnumerateInstanceNames\r\n"
                               "CIMObject: root%2Fksv\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\n\r\n" + body);
}

class BadRequestsTest : public IntegrationTest {
protected:
    void TearDown() override {
        // Whatever came before, the server still answers.
        ASSERT_TRUE(server().running()) << server().output();
        EXPECT_EQ(client()->enumerateInstanceNames(KSV_NAMESPACE, "KSV_StorageVolume").size(), 3u);
    }
};

TEST_F(BadRequestsTest, ObjectsThatDoNotExistAreNotFound) {
    const auto admin = client();
    CIMObjectPath unknownDisk = diskPath(0);
    Array<CIMKeyBinding> keys = unknownDisk.getKeyBindings();
    keys[3] = CIMKeyBinding("DeviceID", "5000C50000009999-id-99", CIMKeyBinding::STRING);
    unknownDisk.setKeyBindings(keys);
    EXPECT_EQ(cimErrorOf([&] {
                  admin->getInstance(KSV_NAMESPACE, unknownDisk);
              }).rfind("CIM_ERR_NOT_FOUND", 0),
              0u);
    EXPECT_EQ(cimErrorOf([&] { admin->getInstance(KSV_NAMESPACE, volumePath(9)); }),
              "CIM_ERR_NOT_FOUND: KSV_StorageVolumeProvider CIM Object not found.");
    EXPECT_EQ(cimErrorOf([&] { admin->getInstance(KSV_NAMESPACE, poolPath("all-XX")); }),
              "CIM_ERR_NOT_FOUND: KSV_StoragePoolProvider CIM Object not found.");
    // The absent disk's magazine holds nothing.
    EXPECT_EQ(cimErrorOf([&] {
                  admin->getInstance(KSV_NAMESPACE, magazinePath("KSV_Magazine", "IT1-DC9-M0"));
              }),
              "CIM_ERR_NOT_FOUND: KSV_MagazineProvider CIM Object not found.");
    // The provider completes before it throws: the handler's check answers first.
    Array<CIMKeyBinding> pair;
    pair.append(CIMKeyBinding("GroupComponent", CIMValue(poolPath("primordial"))));
    pair.append(CIMKeyBinding("PartComponent", CIMValue(extentPath(2))));
    EXPECT_EQ(cimErrorOf([&] {
                  admin->getInstance(KSV_NAMESPACE,
                                     CIMObjectPath(String(), CIMNamespaceName(),
                                                   "KSV_AssociatedPrimordialDisks", pair));
              }),
              "CIM_ERR_FAILED: Too few objects delivered.");
}

TEST_F(BadRequestsTest, UnknownClassesNamespacesAndMethodsAreRefused) {
    const auto admin = client();
    EXPECT_EQ(cimErrorOf([&] { admin->enumerateInstanceNames(KSV_NAMESPACE, "KSV_NoSuchClass"); }),
              "CIM_ERR_INVALID_CLASS: KSV_NoSuchClass");
    EXPECT_EQ(cimErrorOf([&] { admin->enumerateInstanceNames("root/nowhere", "KSV_DiskDrive"); }),
              "CIM_ERR_INVALID_NAMESPACE: root/nowhere");
    Array<CIMKeyBinding> keys;
    keys.append(CIMKeyBinding("InstanceID", "localhost-InternalCache", CIMKeyBinding::STRING));
    Array<CIMParamValue> outputs;
    EXPECT_EQ(cimErrorOf([&] {
                  admin->invokeMethod(
                      "root/PG_Internal",
                      CIMObjectPath(String(), CIMNamespaceName(), "KSV_InternalCache", keys),
                      "GetSystemSerial", Array<CIMParamValue>(), outputs);
              }).rfind("CIM_ERR_METHOD_NOT_FOUND", 0),
              0u);
}

TEST_F(BadRequestsTest, AnAssociationNameNeedsBothReferences) {
    const auto admin = client();
    CIMObjectPath pair = admin->referenceNames(KSV_NAMESPACE, diskPath(0), "KSV_DiskPresent")[0];
    Array<CIMKeyBinding> keys = pair.getKeyBindings();
    keys.remove(1);
    pair.setKeyBindings(keys);
    EXPECT_EQ(cimErrorOf([&] { admin->getInstance(KSV_NAMESPACE, pair); }),
              "CIM_ERR_INVALID_PARAMETER: KSV_DiskPresentProvider Expect two keys.");
}

TEST_F(BadRequestsTest, WrongPasswordsAndBrokenMessagesAreTurnedAway) {
    EXPECT_NE(cimErrorOf([&] {
                  client("admin", "wrong")->enumerateInstanceNames(KSV_NAMESPACE, "KSV_DiskDrive");
              }),
              "no exception");
    EXPECT_EQ(post(server().port(), "<CIM><MESSAGE ID=\"1\"><SIMPLEREQ>"),
              "HTTP/1.1 400 Bad Request");
    EXPECT_EQ(statusLineFor(server().port(), "NOT HTTP AT ALL\r\n\r\n").rfind("HTTP/1.1 4", 0), 0u);
}

} // namespace
} // namespace ksv::integration
