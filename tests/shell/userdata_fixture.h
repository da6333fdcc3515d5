// Test base for the player model and the request service: a fresh director, an in-memory
// store, the game's own tables as resources, a manual device clock, a seeded random source,
// the settings pointed at a scripted loopback server, and a fresh player model.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"
#include "tests/support/GameFixture.h"
#include "tests/support/TestHttpServer.h"

class UserDataFixture : public support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The real client, to the scripted loopback server.
        engine::HttpClient::setInstance(nullptr);
        engine::Settings settings;
        settings.server = server.url();
        settings.httpTimeout = 5;
        engine::Settings::set(settings);
        VersionManager::ChannelName = "anysdk";
    }
    void TearDown() override {
        engine::HttpClient::setInstance(nullptr);
        server.stop();
        GameFixture::TearDown();
    }

    // Loads the model from the store and lets its time request complete.
    void loadAndSettle() {
        const std::size_t before = server.requestCount();
        user().loadData();
        ASSERT_TRUE(server.waitForRequests(before + 1, 5));
        ASSERT_TRUE(stepUntil([] { return user().getServerState() != 0; }));
    }

    // Steps frames for seconds of real time (to let answers that should not come show up).
    void settle(double seconds = 0.2) {
        stepUntil([] { return false; }, seconds);
    }

    // Requests to path received so far.
    std::vector<support::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<support::RecordedRequest> out;
        for (const support::RecordedRequest& r : server.requests()) {
            if (r.path == path) out.push_back(r);
        }
        return out;
    }

    support::TestHttpServer server;
};
