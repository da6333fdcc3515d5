// Test base for the recharge screens: the offer screens' base with the shared animations and the
// requests the screens send found by path, answered or failed.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/armature/ArmatureDataManager.h"
#include "tests/offers/OffersFixture.h"

class RechargeFixture : public OffersFixture {
protected:
    void SetUp() override {
        OffersFixture::SetUp();
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/dqita.json");
    }
    // The hub's calls so far but the waiting overlay's, then forgets them all.
    std::vector<std::string> takeShown() {
        std::vector<std::string> out;
        for (std::string& call : takeCalls()) {
            if (call != "toDengDai" && call != "remove_dengdai") out.push_back(std::move(call));
        }
        return out;
    }
    // The positions in held of the requests sent to path, oldest first.
    std::vector<std::size_t> sentTo(const std::string& path) const {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < held.size(); ++i) {
            if (held[i].request.url.ends_with(path)) out.push_back(i);
        }
        return out;
    }
    // The body of the only request sent to path ("" when not exactly one was).
    std::string bodyTo(const std::string& path) const {
        const std::vector<std::size_t> sent = sentTo(path);
        return sent.size() == 1 ? held[sent[0]].request.body : "";
    }
    // Answers the last request sent to path with body and steps a frame.
    void answerLast(const std::string& path, const std::string& body) {
        const std::vector<std::size_t> sent = sentTo(path);
        ASSERT_FALSE(sent.empty()) << path;
        answer(sent.back(), body);
        stepFrames(1);
    }
    // Fails the last request sent to path (no answer came) and steps a frame.
    void failLast(const std::string& path) {
        const std::vector<std::size_t> sent = sentTo(path);
        ASSERT_FALSE(sent.empty()) << path;
        engine::HttpResponse response;
        response.errorBuffer = "timed out";
        held[sent.back()].callback(response);
        stepFrames(1);
    }
};
