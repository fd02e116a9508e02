// An independent client, sblim-wbemcli, runs each operation against the server and gets
// well-formed answers.
#include <gtest/gtest.h>

#include "TestServer.h"
#include "Wbemcli.h"

namespace {

using ksv::test::CommandResult;

class WbemcliTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ksv::test::wbemcliInstalled())
            GTEST_SKIP() << "wbemcli is not installed (Debian package sblim-wbemcli)";
    }

    // wbemcli OPERATION on root/ksv:OBJECT; arguments starting with '-' are options.
    CommandResult wbemcli(const std::string& operation, const std::string& object,
                          const std::string& arguments) {
        std::string url = "'http://admin:admin-pw@127.0.0.1:" + std::to_string(server.port()) +
                          "/root/ksv:" + object + "'";
        const bool options = arguments.rfind("-", 0) == 0;
        return ksv::test::wbemcli(operation + " -noverify " + (options ? arguments : "") + " " +
                                  url + " " + (options ? "" : arguments));
    }

    ksv::test::TestServer server;
};

// Each operation, in an order that leaves every later one its data.
TEST_F(WbemcliTest, EachOperationGetsAWellFormedAnswer) {
    const std::string dev7 = "KSV_TestDevice.Id=\"dev-7\"";
    const struct {
        const char* operation;
        std::string object;
        const char* arguments;
        const char* expected;
    } cases[] = {
        {"gc", "KSV_TestDevice", "", "Color="},
        {"ecn", "KSV_TestElement", "", "KSV_TestGadget"},
        {"ec", "KSV_TestElement", "", "KSV_TestDevice"},
        {"ei", "KSV_TestElement", "", "Weight="},
        {"ein", "KSV_TestDevice", "", "KSV_TestDevice.Id=\"dev-2\""},
        {"gi", "KSV_TestDevice.Id=\"dev-1\"", "", "Size=1"},
        {"gp", "KSV_TestDevice.Id=\"dev-1\"", "Color", "grey"},
        {"ci", dev7, "'Id=\"dev-7\"'", "KSV_TestDevice.Id=\"dev-7\""},
        {"mi", dev7, "'Color=\"red\"'", ""},
        {"gi", dev7, "", "Color=\"red\""},
        {"sp", dev7, "Size=5", ""},
        {"gp", dev7, "Size", "5"},
        {"di", dev7, "", ""},
        {"ai", "KSV_TestDevice.Id=\"dev-0\"", "", "Weight=100"},
        {"ain", "KSV_TestGadget.Id=\"g-1\"", "", "Id=\"dev-1\""},
        {"ri", "KSV_TestDevice.Id=\"dev-0\"", "", "Member="},
        {"rin", "KSV_TestDevice.Id=\"dev-0\"", "-arc KSV_TestLink", "KSV_TestLink"},
        {"cm", "KSV_TestDevice.Id=\"dev-0\"", "'Reset.Delay=5,Mode=\"hard\",Force=false'",
         "hard:5:gentle"},
    };
    for (const auto& c : cases) {
        CommandResult result = wbemcli(c.operation, c.object, c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.operation << ": " << result.output;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    }
    EXPECT_NE(wbemcli("gi", dev7, "").exitCode, 0) << "deleted";
}

} // namespace
