// The friends screen: a paged list of the player's friends (the player among them) with their
// progress and online status, a delete mode, a search by player id with an add button, and a
// list of nearby players to add. Tapping a friend opens a visit to that friend's restaurant.
// A new screen is built at every opening: first page, delete mode off, nothing chosen.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/ui/widgets/Widget.h"
#include "game/shell/MenuLayer.h"
#include "game/shell/NetState.h"
#include "game/social/SocialRules.h"

namespace engine {
struct HttpResponse;
namespace ui {
class CheckBox;
class ScrollView;
}  // namespace ui
}  // namespace engine

class HaoYouLayer : public MenuLayer {
public:
    static constexpr int kTagRoot = 123;
    // Friend i has the cell tagged kFirstCell + i.
    static constexpr int kFirstCell = 1000;
    // The name the hub gives the screen.
    static constexpr const char* kName = "haoYouLayer";
    // Seconds between two refreshes of the nearby list.
    static constexpr float kRefreshSeconds = 10;

    static HaoYouLayer* create();
    bool init() override;
    // Pops the panel in from the remembered origin; the close button shows when it is in place.
    void onEnter() override;
    // The nearby refresh lock and the friends counter.
    void update(float dt) override;

    // Shows the add-friend panel in place of the list; with closeAll its close button closes
    // the whole screen.
    void toTianjia(bool closeAll);
    // The tap on a friend cell.
    void haoyouCellCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The screen's buttons (act on the end of a touch).
    void buttonCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // The online text of a friend away for logintime seconds.
    static std::string getZaiXian(double logintime);

    // The answers.
    void onListAnswer(NetState state, const std::string& body);
    void onNearbyAnswer(NetState state, const std::string& body);
    void onHttpRequestCompletedSearch(const engine::HttpResponse& response);
    void onHttpRequestCompletedAdd(const engine::HttpResponse& response);
    void onHttpRequestCompletedDelete(const engine::HttpResponse& response);

    // The cell of the first listed friend that is not the player (null when there is none).
    engine::ui::Widget* firstFriendCell() const;

    // What the screen holds (for the tests).
    const std::vector<HaoYouData>& friends() const { return m_friends; }
    const std::vector<int>& chosen() const { return m_chosen; }
    bool isDeleteMode() const { return m_deleteMode; }
    int friendLimit() const { return m_limit; }
    // Friends on the server, the player not counted.
    int friendTotal() const;
    int nextPage() const { return m_nextPage; }
    bool isPageInFlight() const { return m_pageInFlight; }

private:
    void bind(engine::ui::Widget* widget);
    void requestPage();
    void readPage(const rapidjson::Value& result);
    void rebuildCells();
    void fillCell(engine::ui::Widget* cell, const HaoYouData& f, int i);
    void placeBadge(engine::ui::Widget* cell, bool deleteLook);
    void toggleDeleteMode();
    void confirmDeletion();
    void search();
    void addFriend(int userID, engine::ui::CheckBox* box, bool untickAtLimit);
    void showNearby(bool nearby);
    void requestNearby();
    void closeScreen();
    void closeKeyboard();
    bool isSelf(const HaoYouData& f) const;
    // Friends listed so far; the player's own entry is never one.
    int friendCount() const;
    // Removes the waiting overlay and says whether a raw answer may be read; shows
    // "lianjiechaoshi" when it failed.
    static bool arrived(const engine::HttpResponse& response);

    int m_limit = 30;
    float m_refresh = kRefreshSeconds;
    int m_total = 0;
    int m_cellsPerPage = 0;
    int m_nextPage = 1;
    int m_last = 0;
    bool m_pageInFlight = false;
    engine::ui::Widget* m_root = nullptr;
    engine::ui::Widget* m_panel = nullptr;  // "Image_wdhy01"
    int m_foundUserID = 0;
    engine::Vec2 m_tabPos;    // "CheckBox_hyczfj" as laid out
    engine::Vec2 m_tabPos1;   // "CheckBox_hyczfj_1" as laid out
    std::vector<HaoYouData> m_friends;
    std::vector<HaoYouData> m_nearby;
    engine::Vec2 m_badgeDelete;  // "Image_xswz" in the cell template
    engine::Vec2 m_badgeNormal;  // "Image_xs01" in the cell template
    bool m_deleteMode = false;
    std::vector<int> m_chosen;
    bool m_closeAll = false;
};
