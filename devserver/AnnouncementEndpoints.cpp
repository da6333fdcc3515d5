// "user/gonggao.lua": the announcement the title screen shows, one text per channel, from the
// table below (a channel without a row of its own gets the general one). It is asked for
// before any login, so the path takes no token.
#include <string_view>

#include "devserver/Answer.h"
#include "devserver/Endpoints.h"
#include "devserver/Form.h"
#include "devserver/Router.h"

namespace devserver {
namespace {

// Longest channel name taken.
constexpr std::size_t kMaxChannelBytes = 32;

struct Announcement {
    std::string_view channel;  // the game's channel name
    std::string_view info;     // the text shown
};

constexpr std::string_view kGeneral =
    "欢迎来到火锅店！每日登录可领取体力，好友之间可以互相赠送体力。祝您经营愉快！";
constexpr Announcement kAnnouncements[] = {
    {"anysdk", "欢迎来到火锅店！新版本上线：庄园、宝箱与装饰全面开放，每日登录可领取体力。祝您经营愉快！"},
    {"uc", "欢迎UC玩家来到火锅店！每日登录可领取体力，好友之间可以互相赠送体力。"},
};

}  // namespace

std::string_view announcementFor(std::string_view channel) {
    for (const Announcement& a : kAnnouncements) {
        if (a.channel == channel) return a.info;
    }
    return kGeneral;
}

void addAnnouncementEndpoints(Router& router) {
    router.add("user/gonggao.lua", [](const Form& form) {
        if (!form.has("channel")) throw Refusal("缺少渠道");
        Answer answer = Answer::success();
        answer.result().setText("info", announcementFor(form.text("channel", kMaxChannelBytes)));
        return answer.toJson();
    });
}

}  // namespace devserver
