#include "tests/devserver/ServerFixture.h"

namespace devserver::test {
namespace {

using NetworkTest = ServerFixture;

TEST_F(NetworkTest, ListensOnTheLoopbackAddressOnly) {
    httplib::Client loopback("127.0.0.1", port());
    EXPECT_TRUE(loopback.Post("/zrelease/time_60.lua", "", "application/x-www-form-urlencoded"));
    // Another address of the loopback range reaches every socket bound to all addresses, but not
    // one bound to 127.0.0.1 alone.
    httplib::Client other("127.0.0.2", port());
    other.set_connection_timeout(2, 0);
    EXPECT_FALSE(other.Post("/zrelease/time_60.lua", "", "application/x-www-form-urlencoded"));
}

TEST_F(NetworkTest, APortInUseIsNotShared) {
    DevServerOptions options;
    options.databasePath = databasePath() + ".second";
    DevServer second(options);
    EXPECT_EQ(second.bind(port()), -1);
}

TEST_F(NetworkTest, UnknownPathsAndMethodsAreNotServed) {
    const Reply unknown = post("user/nothing.lua", "userID=1");
    EXPECT_EQ(unknown.httpStatus, 404);
    EXPECT_EQ(unknown.status(), 0);
    httplib::Client client("127.0.0.1", port());
    const auto outside = client.Post("/time_60.lua", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->status, 404);
    const auto get = client.Get("/zrelease/time_60.lua");
    ASSERT_TRUE(get);
    EXPECT_NE(get->status, 200);
}

TEST_F(NetworkTest, MalformedAndOversizedBodiesAreRefused) {
    const Reply malformed = post("user/youkedenglu.lua", "uuid=%ZZ");
    EXPECT_EQ(malformed.httpStatus, 200);
    EXPECT_EQ(malformed.status(), 0);
    const Reply repeated = post("user/youkedenglu.lua", "uuid=1&uuid=2");
    EXPECT_EQ(repeated.status(), 0);

    httplib::Client client("127.0.0.1", port());
    const auto huge = client.Post("/zrelease/user/youkedenglu.lua", "uuid=1&pad=" + std::string(1 << 20, 'a'),
                                  "application/x-www-form-urlencoded");
    ASSERT_TRUE(huge);
    EXPECT_NE(huge->status, 200);
    EXPECT_EQ(post("user/youkedenglu.lua", "uuid=1").status(), 1) << "the server goes on serving";
}

}  // namespace
}  // namespace devserver::test
