// An independent client, sblim-wbemcli, runs each operation against the server and gets
// well-formed answers.
#include <gtest/gtest.h>

#include "TestServer.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace {

struct CommandResult {
    int exitCode = -1;
    std::string output;
};

CommandResult run(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 4096> buffer{};
    while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), count);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool wbemcliInstalled() {
    return run("command -v wbemcli").exitCode == 0;
}

class WbemcliTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!wbemcliInstalled())
            GTEST_SKIP() << "wbemcli is not installed (Debian package sblim-wbemcli)";
    }

    // wbemcli OPERATION [OPTIONS] on root/ksv:OBJECT, with further arguments.
    CommandResult wbemcli(const std::string& operation, const std::string& object,
                          const std::string& arguments = "", const std::string& options = "") {
        std::string url = "'http://admin:admin-pw@127.0.0.1:" + std::to_string(server.port()) +
                          "/root/ksv:" + object + "'";
        return run("wbemcli " + operation + " -noverify " + options + " " + url + " " + arguments);
    }

    void expectAnswer(const CommandResult& result, const std::string& expected) {
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find(expected), std::string::npos) << result.output;
    }

    ksv::test::TestServer server;
};

TEST_F(WbemcliTest, ClassOperations) {
    expectAnswer(wbemcli("gc", "KSV_TestDevice"), "Color=");
    expectAnswer(wbemcli("ecn", "KSV_TestElement"), "KSV_TestGadget");
    expectAnswer(wbemcli("ec", "KSV_TestElement"), "KSV_TestDevice");
}

TEST_F(WbemcliTest, InstanceReads) {
    expectAnswer(wbemcli("ei", "KSV_TestElement"), "Weight=");
    expectAnswer(wbemcli("ein", "KSV_TestDevice"), "KSV_TestDevice.Id=\"dev-2\"");
    expectAnswer(wbemcli("gi", "KSV_TestDevice.Id=\"dev-1\""), "Size=1");
    expectAnswer(wbemcli("gp", "KSV_TestDevice.Id=\"dev-1\"", "Color"), "grey");
}

TEST_F(WbemcliTest, InstanceChanges) {
    EXPECT_EQ(wbemcli("ci", "KSV_TestDevice.Id=\"dev-7\"", "'Id=\"dev-7\"'").exitCode, 0);
    EXPECT_EQ(wbemcli("mi", "KSV_TestDevice.Id=\"dev-7\"", "'Color=\"red\"'").exitCode, 0);
    expectAnswer(wbemcli("gi", "KSV_TestDevice.Id=\"dev-7\""), "Color=\"red\"");
    EXPECT_EQ(wbemcli("di", "KSV_TestDevice.Id=\"dev-7\"").exitCode, 0);
    EXPECT_NE(wbemcli("gi", "KSV_TestDevice.Id=\"dev-7\"").exitCode, 0);
}

TEST_F(WbemcliTest, AssociationOperations) {
    expectAnswer(wbemcli("ai", "KSV_TestDevice.Id=\"dev-0\""), "Weight=100");
    expectAnswer(wbemcli("ain", "KSV_TestGadget.Id=\"g-1\""), "Id=\"dev-1\"");
    expectAnswer(wbemcli("ri", "KSV_TestDevice.Id=\"dev-0\""), "Member=");
    expectAnswer(wbemcli("rin", "KSV_TestDevice.Id=\"dev-0\"", "", "-arc KSV_TestLink"),
                 "KSV_TestLink");
}

TEST_F(WbemcliTest, MethodCall) {
    expectAnswer(
        wbemcli("cm", "KSV_TestDevice.Id=\"dev-0\"", "'Reset.Delay=5,Mode=\"hard\",Force=false'"),
        "hard:5:gentle");
}

} // namespace
