// Friends' avatars on GameMenu: the friends answer and the avatars beside the levels that
// friends have reached, at most one per level.
#include <algorithm>

#include "engine/ui/widgets/ImageView.h"
#include "game/map/GameMenu.h"
#include "game/map/MapRules.h"
#include "game/shell/JsonReader.h"
#include "game/shell/LevelManage.h"
#include "game/shell/NoticeHub.h"
#include "game/shell/ScreenKit.h"
#include "game/shell/Singleton.h"
#include "game/shell/UserData.h"
#include "game/shell/UserKeys.h"

using engine::ui::Widget;
using screenkit::find;

// Status 0 shows the server's message, status 1 replaces the stored friends and places them; a
// missing status does neither. The result points into doc, so doc has to live until the end of the
// method.
void GameMenu::onHttpRequestCompletedList(NetState state, const std::string& body) {
    if (state != NetState::Success) return;
    rapidjson::Document doc;
    const rapidjson::Value* result = json::resultObject(doc, body);
    if (!result) return;
    const auto status = json::getInt(*result, "status");
    if (status == 0) {
        const auto message = json::getString(*result, "message");
        NoticeHub* hub = NoticeHub::current();
        if (message && hub) hub->qiPao(*message);
    } else if (status == 1) {
        const int levels = static_cast<int>(Singleton<LevelManage>::getInstance()->getLevelData().size());
        // The limit is the smaller of the map's maximum and the level table: with 300 rows, a
        // friend at level 301 is dropped.
        Singleton<UserData>::getInstance()->setHaoYou(maprules::friendsFromAnswer(*result, std::min(kMaxLevels, levels)));
        initGuanKaHaoYou();
    }
}

// Relies on initGuanKa having built the buttons and reset the flags. The first friend listed for a
// level gets the place, and later ones are skipped.
void GameMenu::initGuanKaHaoYou() {
    const UserData* u = Singleton<UserData>::getInstance();
    const Widget* model = find(m_mapRoot, "Panel_tzjtx01");
    if (!m_buttons || !model) return;
    const engine::Vec2 offset = avatarOffset();
    for (const HYData& entry : u->getSocial().haoYou) {
        const int level = entry.level;
        // The range test must come before the flag is read, as level is the index. The frontier
        // level is left to the player's own avatar.
        if (level < 1 || level > kMaxLevels || m_haoYouFlags[level] || level == u->getGuanKaTh()) continue;
        // Resetting the flags does not remove avatars, so one from an earlier showing may still
        // carry this tag.
        m_buttons->removeChildByTag(level + kFriendTagBase);
        // A level without a button (a damaged layout) shows no friend; the others still do.
        const engine::Node* button = m_buttons->getChildByName(userkeys::key("gk_", level));
        if (!button) continue;
        m_haoYouFlags[level] = true;
        Widget* avatar = model->clone();
        avatar->setVisible(true);
        if (auto* picture = find<engine::ui::ImageView>(avatar, "Image_txtp01")) {
            picture->loadTexture(userkeys::key("touxiang/touxiang_", entry.touxiang, ".png"));
        }
        m_buttons->addChild(avatar, kZAvatar, level + kFriendTagBase);
        avatar->setPosition(button->getPosition() + offset);
    }
}
