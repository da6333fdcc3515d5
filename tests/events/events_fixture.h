// Test base of the reward calendars: the shop screens' base (tables, a loaded player model, a
// recording hub, a running scene) with a user id, and the held requests answered or failed by
// path.
#pragma once

#include <string>
#include <vector>

#include "game/shell/Words.h"
#include "tests/shop/shop_fixture.h"
#include "tests/support/ModelEdit.h"

class EventsFixture : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        user().setUserID(42);
    }

    using ShopFixture::textOf;
    static std::string textOf(engine::Node* w) {
        if (auto* t = dynamic_cast<engine::ui::Text*>(w)) return t->getString();
        if (auto* a = dynamic_cast<engine::ui::TextAtlas*>(w)) return a->getString();
        return "?";
    }
    // The held requests to a path (its ending), oldest first.
    std::vector<const support::SilentHttpClient::Held*> requestsTo(const std::string& path) const {
        std::vector<const support::SilentHttpClient::Held*> out;
        for (const auto& h : held)
            if (h.request.url.ends_with(path)) out.push_back(&h);
        return out;
    }
    // Answers the latest held request to a path.
    void answerLatest(const std::string& path, const std::string& body) {
        const auto to = requestsTo(path);
        ASSERT_FALSE(to.empty()) << "no request to " << path;
        support::SilentHttpClient::answer(*to.back(), body);
        stepFrames(1);
    }
    // Fails the latest held request to a path (no answer came).
    void failLatest(const std::string& path) {
        const auto to = requestsTo(path);
        ASSERT_FALSE(to.empty()) << "no request to " << path;
        engine::HttpResponse response;
        response.errorBuffer = "timed out";
        to.back()->callback(response);
        stepFrames(1);
    }
};
